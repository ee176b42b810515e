// Every step of the house, in play order, in the three languages: a nudge, a hint and the answer.
// The ids are the anchors the game opens (#step-pencil ...) and must follow the game's own list;
// the codes and pictures of the locks must be level.json's (the game's tests check both).
// What follows the '=' is plain JSON.
window.CATHALL_WALKTHROUGH = {
 "ui": {
  "en": {
   "title": "Cat Hall: the walkthrough",
   "intro": "Every step of the house, in order. Each step hides a nudge, a hint and the answer: tap only as far as you need.",
   "nudge": "Nudge",
   "hint": "Hint",
   "answer": "Answer",
   "step": "Step {n}",
   "next": "Your next step",
   "language": "Language",
   "top": "Back to the top",
   "faces": {
    "club": "club",
    "spade": "spade",
    "diamond": "diamond",
    "heart": "heart",
    "star": "star",
    "paw": "paw print",
    "bell": "bell"
   },
   "arrows": {
    "l": "left",
    "r": "right",
    "u": "up",
    "p": "down"
   }
  },
  "zh-Hans": {
   "title": "猫之屋：攻略",
   "intro": "房子里的每一步，按顺序排列。每一步都藏着一个提点、一个提示和答案：需要多少就点多少。",
   "nudge": "提点",
   "hint": "提示",
   "answer": "答案",
   "step": "第 {n} 步",
   "next": "你的下一步",
   "language": "语言",
   "top": "回到顶部",
   "faces": {
    "club": "梅花",
    "spade": "黑桃",
    "diamond": "方块",
    "heart": "红心",
    "star": "星星",
    "paw": "爪印",
    "bell": "铃铛"
   },
   "arrows": {
    "l": "左",
    "r": "右",
    "u": "上",
    "p": "下"
   }
  },
  "zh-Hant": {
   "title": "貓之屋：攻略",
   "intro": "房子裡的每一步，按順序排列。每一步都藏著一個提點、一個提示和答案：需要多少就點多少。",
   "nudge": "提點",
   "hint": "提示",
   "answer": "答案",
   "step": "第 {n} 步",
   "next": "你的下一步",
   "language": "語言",
   "top": "回到頂部",
   "faces": {
    "club": "梅花",
    "spade": "黑桃",
    "diamond": "方塊",
    "heart": "紅心",
    "star": "星星",
    "paw": "爪印",
    "bell": "鈴鐺"
   },
   "arrows": {
    "l": "左",
    "r": "右",
    "u": "上",
    "p": "下"
   }
  }
 },
 "walls": {
  "hall": {
   "en": "The hall",
   "zh-Hans": "大厅",
   "zh-Hant": "大廳"
  },
  "wall1": {
   "en": "The entrance wall",
   "zh-Hans": "大门那面墙",
   "zh-Hant": "大門那面牆"
  },
  "wall2": {
   "en": "The kitchen wall",
   "zh-Hans": "厨房那面墙",
   "zh-Hant": "廚房那面牆"
  },
  "wall3": {
   "en": "The green wall",
   "zh-Hans": "绿色的墙",
   "zh-Hant": "綠色的牆"
  },
  "wall4": {
   "en": "The pink wall",
   "zh-Hans": "粉色的墙",
   "zh-Hant": "粉色的牆"
  }
 },
 "steps": [
  {
   "id": "pencil",
   "wall": "wall1",
   "text": {
    "en": {
     "title": "A small desk",
     "nudge": "Small furniture often hides small things. Look around the entrance wall.",
     "hint": "The little desk beside the potted plant has two drawers.",
     "answer": "Tap the desk, open its left-hand drawer and take the pencil."
    },
    "zh-Hans": {
     "title": "一张小书桌",
     "nudge": "小家具里常藏着小东西。看看大门那面墙。",
     "hint": "盆栽旁边的小书桌有两个抽屉。",
     "answer": "点书桌，打开左边的抽屉，拿走铅笔。"
    },
    "zh-Hant": {
     "title": "一張小書桌",
     "nudge": "小家具裡常藏著小東西。看看大門那面牆。",
     "hint": "盆栽旁邊的小書桌有兩個抽屜。",
     "answer": "點書桌，打開左邊的抽屜，拿走鉛筆。"
    }
   }
  },
  {
   "id": "flour",
   "wall": "wall1",
   "text": {
    "en": {
     "title": "A cupboard by the cats",
     "nudge": "Every door on this wall but the front door opens.",
     "hint": "The low cupboard at the right of the entrance wall has two doors.",
     "answer": "Tap the cupboard on the right, open its right-hand door and take the bag of flour."
    },
    "zh-Hans": {
     "title": "猫旁边的柜子",
     "nudge": "这面墙上除了大门，别的门都能打开。",
     "hint": "大门那面墙右边的矮柜有两扇门。",
     "answer": "点右边的矮柜，打开右边的柜门，拿走那袋面粉。"
    },
    "zh-Hant": {
     "title": "貓旁邊的櫃子",
     "nudge": "這面牆上除了大門，別的門都能打開。",
     "hint": "大門那面牆右邊的矮櫃有兩扇門。",
     "answer": "點右邊的矮櫃，打開右邊的櫃門，拿走那袋麵粉。"
    }
   }
  },
  {
   "id": "pantry",
   "wall": "wall2",
   "lock": "r21_pwd",
   "code": "MAYO",
   "text": {
    "en": {
     "title": "The padlocked pantry",
     "nudge": "The tall cupboard in the kitchen has a brass padlock with letter wheels. Its word hangs on the entrance wall.",
     "hint": "Look at the entrance wall's window closely: a card with a jar on it hangs from the curtain rod. The padlock has the same jar.",
     "answer": "Turn the padlock's wheels to {code}, then tap the cupboard's doors again."
    },
    "zh-Hans": {
     "title": "挂着挂锁的橱柜",
     "nudge": "厨房里的高橱柜挂着一把字母转轮的铜锁。它的单词挂在大门那面墙上。",
     "hint": "仔细看大门那面墙的窗户：窗帘杆上挂着一张画着罐子的卡片。挂锁上也有同样的罐子。",
     "answer": "把挂锁的转轮转到 {code}，再点一下橱柜门。"
    },
    "zh-Hant": {
     "title": "掛著掛鎖的櫥櫃",
     "nudge": "廚房裡的高櫥櫃掛著一把字母轉輪的銅鎖。它的單字掛在大門那面牆上。",
     "hint": "仔細看大門那面牆的窗戶：窗簾桿上掛著一張畫著罐子的卡片。掛鎖上也有同樣的罐子。",
     "answer": "把掛鎖的轉輪轉到 {code}，再點一下櫥櫃門。"
    }
   }
  },
  {
   "id": "milk",
   "wall": "wall2",
   "text": {
    "en": {
     "title": "Inside the pantry",
     "nudge": "The open pantry holds something a cat would love to drink.",
     "hint": "Look on the pantry's shelves, beside the cooking pan.",
     "answer": "Take the milk from the open pantry."
    },
    "zh-Hans": {
     "title": "橱柜里面",
     "nudge": "打开的橱柜里有猫爱喝的东西。",
     "hint": "看看橱柜的架子上，炒锅旁边。",
     "answer": "从打开的橱柜里拿走牛奶。"
    },
    "zh-Hant": {
     "title": "櫥櫃裡面",
     "nudge": "打開的櫥櫃裡有貓愛喝的東西。",
     "hint": "看看櫥櫃的架子上，炒鍋旁邊。",
     "answer": "從打開的櫥櫃裡拿走牛奶。"
    }
   }
  },
  {
   "id": "pipe-cat",
   "wall": "wall2",
   "text": {
    "en": {
     "title": "The cat in the pipe",
     "nudge": "Someone in the kitchen is hiding and thirsty.",
     "hint": "A white cat peeks out of the big round pipe of the stove. Put something in front of it.",
     "answer": "Select the milk in the bar and tap the cat in the pipe."
    },
    "zh-Hans": {
     "title": "管子里的猫",
     "nudge": "厨房里有只躲着的猫口渴了。",
     "hint": "一只白猫从炉子的大圆管里探出头来。在它面前放点东西吧。",
     "answer": "在物品栏里选中牛奶，再点管子里的猫。"
    },
    "zh-Hant": {
     "title": "管子裡的貓",
     "nudge": "廚房裡有隻躲著的貓口渴了。",
     "hint": "一隻白貓從爐子的大圓管裡探出頭來。在牠面前放點東西吧。",
     "answer": "在物品欄裡選中牛奶，再點管子裡的貓。"
    }
   }
  },
  {
   "id": "star-key",
   "wall": "wall2",
   "text": {
    "en": {
     "title": "What the cat left",
     "nudge": "The cat from the pipe ran off somewhere wet.",
     "hint": "Look under the kitchen sink: a bucket stands there now.",
     "answer": "Open the cupboard under the sink and take the star key from the bucket."
    },
    "zh-Hans": {
     "title": "猫留下的东西",
     "nudge": "管子里的猫跑到了有水的地方。",
     "hint": "看看厨房水槽下面：那里现在多了一个水桶。",
     "answer": "打开水槽下的柜子，从水桶里拿走星星钥匙。"
    },
    "zh-Hant": {
     "title": "貓留下的東西",
     "nudge": "管子裡的貓跑到了有水的地方。",
     "hint": "看看廚房水槽下面：那裡現在多了一個水桶。",
     "answer": "打開水槽下的櫃子，從水桶裡拿走星星鑰匙。"
    }
   }
  },
  {
   "id": "ketchup",
   "wall": "wall2",
   "text": {
    "en": {
     "title": "A door with a star",
     "nudge": "A star key fits a star.",
     "hint": "The low kitchen cabinet has three doors; one has a big star on it.",
     "answer": "Select the star key, tap the door with the star in the low cabinet and take the ketchup."
    },
    "zh-Hans": {
     "title": "有星星的门",
     "nudge": "星星钥匙配星星。",
     "hint": "厨房的矮柜有三扇门，其中一扇上有一颗大星星。",
     "answer": "选中星星钥匙，点矮柜上有星星的门，拿走番茄酱。"
    },
    "zh-Hant": {
     "title": "有星星的門",
     "nudge": "星星鑰匙配星星。",
     "hint": "廚房的矮櫃有三扇門，其中一扇上有一顆大星星。",
     "answer": "選中星星鑰匙，點矮櫃上有星星的門，拿走番茄醬。"
    }
   }
  },
  {
   "id": "oil",
   "wall": "wall2",
   "lock": "r262_pwd",
   "code": "TACO",
   "text": {
    "en": {
     "title": "The painted door",
     "nudge": "Another door of the low cabinet has letter wheels. Its word stands on the entrance wall.",
     "hint": "The sign in the potted plant on the entrance wall shows a half-moon taco, like the door.",
     "answer": "Tap the painted door of the low cabinet, turn its wheels to {code} and take the oil."
    },
    "zh-Hans": {
     "title": "彩绘的门",
     "nudge": "矮柜的另一扇门上有字母转轮。它的单词在大门那面墙上。",
     "hint": "大门那面墙的盆栽里插着一块牌子，画着半月形的塔可，和这扇门一样。",
     "answer": "点矮柜上彩绘的门，把转轮转到 {code}，拿走油。"
    },
    "zh-Hant": {
     "title": "彩繪的門",
     "nudge": "矮櫃的另一扇門上有字母轉輪。它的單字在大門那面牆上。",
     "hint": "大門那面牆的盆栽裡插著一塊牌子，畫著半月形的塔可，和這扇門一樣。",
     "answer": "點矮櫃上彩繪的門，把轉輪轉到 {code}，拿走油。"
    }
   }
  },
  {
   "id": "blackboard-paper",
   "wall": "wall2",
   "text": {
    "en": {
     "title": "The blank paper",
     "nudge": "A paper is pinned to the kitchen's blackboard, and it looks empty.",
     "hint": "Something you carry can bring out what is pressed into a blank paper.",
     "answer": "Select the pencil and tap the paper on the blackboard: a row of arrows shows."
    },
    "zh-Hans": {
     "title": "空白的纸",
     "nudge": "厨房的黑板上钉着一张纸，看起来是空的。",
     "hint": "你带着的某样东西能让空白纸上压出来的痕迹显现。",
     "answer": "选中铅笔，点黑板上的纸：会出现一排箭头。"
    },
    "zh-Hant": {
     "title": "空白的紙",
     "nudge": "廚房的黑板上釘著一張紙，看起來是空的。",
     "hint": "你帶著的某樣東西能讓空白紙上壓出來的痕跡顯現。",
     "answer": "選中鉛筆，點黑板上的紙：會出現一排箭頭。"
    }
   }
  },
  {
   "id": "blackboard",
   "wall": "wall2",
   "board": "lurprulpur",
   "text": {
    "en": {
     "title": "The chalk arrows",
     "nudge": "The four chalk arrows on the blackboard can be tapped.",
     "hint": "Tap them in the order of the arrows that the pencil brought out on the paper.",
     "answer": "Tap the chalk arrows in this order: {board}. The board opens on a lock with four digits."
    },
    "zh-Hans": {
     "title": "粉笔箭头",
     "nudge": "黑板上的四个粉笔箭头都能点。",
     "hint": "按照铅笔在纸上显出的箭头顺序去点。",
     "answer": "按这个顺序点粉笔箭头：{board}。黑板会打开，露出一把四位数字锁。"
    },
    "zh-Hant": {
     "title": "粉筆箭頭",
     "nudge": "黑板上的四個粉筆箭頭都能點。",
     "hint": "按照鉛筆在紙上顯出的箭頭順序去點。",
     "answer": "按這個順序點粉筆箭頭：{board}。黑板會打開，露出一把四位數字鎖。"
    }
   }
  },
  {
   "id": "chicken",
   "wall": "wall3",
   "lock": "r367_pwd",
   "code": "3816",
   "text": {
    "en": {
     "title": "The cool box",
     "nudge": "The big chest of sixteen drawers on the green wall hides a cool box with number wheels.",
     "hint": "Drawer 7 holds the cool box. A note with a drumstick and four digits is pinned up on the entrance wall.",
     "answer": "Open drawer 7, turn the cool box's wheels to {code} and take the chicken."
    },
    "zh-Hans": {
     "title": "保冷箱",
     "nudge": "绿色墙上有十六个抽屉的大柜子里藏着一个带数字转轮的保冷箱。",
     "hint": "7 号抽屉里是保冷箱。大门那面墙上钉着一张画着鸡腿、写着四个数字的便条。",
     "answer": "打开 7 号抽屉，把保冷箱的转轮转到 {code}，拿走鸡肉。"
    },
    "zh-Hant": {
     "title": "保冷箱",
     "nudge": "綠色牆上有十六個抽屜的大櫃子裡藏著一個帶數字轉輪的保冷箱。",
     "hint": "7 號抽屜裡是保冷箱。大門那面牆上釘著一張畫著雞腿、寫著四個數字的便條。",
     "answer": "打開 7 號抽屜，把保冷箱的轉輪轉到 {code}，拿走雞肉。"
    }
   }
  },
  {
   "id": "honey",
   "wall": "wall3",
   "lock": "r362_pwd",
   "faces": [
    "club",
    "spade",
    "diamond",
    "heart"
   ],
   "text": {
    "en": {
     "title": "The bee's lock",
     "nudge": "Another drawer of the big chest has a lid with a bee and four card suits.",
     "hint": "Drawer 2. The same bee is on a card tucked into the cat's portrait on the entrance wall.",
     "answer": "Open drawer 2 and tap the suits until they read {faces}: the lid opens and the honey goes into your bag."
    },
    "zh-Hans": {
     "title": "蜜蜂锁",
     "nudge": "大柜子的另一个抽屉有个盖子，上面有蜜蜂和四个扑克花色。",
     "hint": "2 号抽屉。大门那面墙的猫咪肖像上插着一张卡片，上面也有同样的蜜蜂。",
     "answer": "打开 2 号抽屉，点花色直到显示 {faces}：盖子打开，蜂蜜就进了背包。"
    },
    "zh-Hant": {
     "title": "蜜蜂鎖",
     "nudge": "大櫃子的另一個抽屜有個蓋子，上面有蜜蜂和四個撲克花色。",
     "hint": "2 號抽屜。大門那面牆的貓咪肖像上插著一張卡片，上面也有同樣的蜜蜂。",
     "answer": "打開 2 號抽屜，點花色直到顯示 {faces}：蓋子打開，蜂蜜就進了背包。"
    }
   }
  },
  {
   "id": "doughnut",
   "wall": "wall3",
   "text": {
    "en": {
     "title": "Tea time",
     "nudge": "A little round table on the green wall is set for tea.",
     "hint": "Look at the plates beside the teapot.",
     "answer": "Tap the tea table and take the doughnut."
    },
    "zh-Hans": {
     "title": "下午茶",
     "nudge": "绿色墙边的小圆桌摆好了茶具。",
     "hint": "看看茶壶旁边的盘子。",
     "answer": "点茶桌，拿走甜甜圈。"
    },
    "zh-Hant": {
     "title": "下午茶",
     "nudge": "綠色牆邊的小圓桌擺好了茶具。",
     "hint": "看看茶壺旁邊的盤子。",
     "answer": "點茶桌，拿走甜甜圈。"
    }
   }
  },
  {
   "id": "coins",
   "wall": "wall3",
   "text": {
    "en": {
     "title": "The bookcase",
     "nudge": "The bookcase on the green wall has more than books.",
     "hint": "A small chest stands on its middle shelf.",
     "answer": "Tap the bookcase, then the chest, and take the gold coins."
    },
    "zh-Hans": {
     "title": "书架",
     "nudge": "绿色墙上的书架里不只有书。",
     "hint": "中间那层放着一个小箱子。",
     "answer": "点书架，再点小箱子，拿走金币。"
    },
    "zh-Hant": {
     "title": "書架",
     "nudge": "綠色牆上的書架裡不只有書。",
     "hint": "中間那層放著一個小箱子。",
     "answer": "點書架，再點小箱子，拿走金幣。"
    }
   }
  },
  {
   "id": "cage-door",
   "wall": "wall3",
   "text": {
    "en": {
     "title": "The birdcage",
     "nudge": "The birdcage hanging on the green wall has a little door.",
     "hint": "Birds cannot fly out of a closed cage.",
     "answer": "Tap the birdcage, then tap its door to open it."
    },
    "zh-Hans": {
     "title": "鸟笼",
     "nudge": "绿色墙上挂着的鸟笼有一扇小门。",
     "hint": "笼门关着，鸟就飞不出来。",
     "answer": "点鸟笼，再点笼门把它打开。"
    },
    "zh-Hant": {
     "title": "鳥籠",
     "nudge": "綠色牆上掛著的鳥籠有一扇小門。",
     "hint": "籠門關著，鳥就飛不出來。",
     "answer": "點鳥籠，再點籠門把它打開。"
    }
   }
  },
  {
   "id": "kitty",
   "wall": "wall4",
   "text": {
    "en": {
     "title": "The kitty in the basket",
     "nudge": "The white kitty with the red bow is dreaming of something sweet.",
     "hint": "Her thought bubble shows what she wants; you found it on the tea table.",
     "answer": "Select the doughnut and tap the kitty. Her little blackboard then shows four digits: keep them in mind."
    },
    "zh-Hans": {
     "title": "篮子里的小猫",
     "nudge": "戴红蝴蝶结的小白猫在想甜的东西。",
     "hint": "它的想法泡泡里画着它想要的东西；你在茶桌上找到过。",
     "answer": "选中甜甜圈，点小猫。它的小黑板上会出现四个数字：记住它们。"
    },
    "zh-Hant": {
     "title": "籃子裡的小貓",
     "nudge": "戴紅蝴蝶結的小白貓在想甜的東西。",
     "hint": "牠的想法泡泡裡畫著牠想要的東西；你在茶桌上找到過。",
     "answer": "選中甜甜圈，點小貓。牠的小黑板上會出現四個數字：記住它們。"
    }
   }
  },
  {
   "id": "screw",
   "wall": "wall4",
   "text": {
    "en": {
     "title": "The toolbox",
     "nudge": "The shelf on the pink wall carries a green toolbox.",
     "hint": "Something in the toolbox could serve as a handle.",
     "answer": "Tap the toolbox and take the screw."
    },
    "zh-Hans": {
     "title": "工具箱",
     "nudge": "粉色墙的架子上放着一个绿色工具箱。",
     "hint": "工具箱里有样东西可以当把手用。",
     "answer": "点工具箱，拿走螺丝。"
    },
    "zh-Hant": {
     "title": "工具箱",
     "nudge": "粉色牆的架子上放著一個綠色工具箱。",
     "hint": "工具箱裡有樣東西可以當把手用。",
     "answer": "點工具箱，拿走螺絲。"
    }
   }
  },
  {
   "id": "noodles",
   "wall": "wall3",
   "text": {
    "en": {
     "title": "The drawer without a handle",
     "nudge": "One drawer of the big chest cannot be pulled open.",
     "hint": "Drawer 11 has no handle; the screw fits.",
     "answer": "Open drawer 11's close-up, select the screw and tap the drawer, tap it again to open it, and take the noodles."
    },
    "zh-Hans": {
     "title": "没有把手的抽屉",
     "nudge": "大柜子有个抽屉拉不开。",
     "hint": "11 号抽屉没有把手；螺丝正合适。",
     "answer": "打开 11 号抽屉的特写，选中螺丝点抽屉，再点一次把它拉开，拿走面条。"
    },
    "zh-Hant": {
     "title": "沒有把手的抽屜",
     "nudge": "大櫃子有個抽屜拉不開。",
     "hint": "11 號抽屜沒有把手；螺絲正合適。",
     "answer": "打開 11 號抽屜的特寫，選中螺絲點抽屜，再點一次把它拉開，拿走麵條。"
    }
   }
  },
  {
   "id": "fried-chicken",
   "wall": "wall2",
   "text": {
    "en": {
     "title": "Cooking: fried chicken",
     "nudge": "The chef cat in the open pantry cooks two things that go together: the slate over the pan has a place for each.",
     "hint": "Put the ingredients into the pan one after the other: the second one must be the first one's partner. Chicken goes with something you fry in.",
     "answer": "Select the oil and tap the pan, then select the chicken and tap the pan. Take the fried chicken."
    },
    "zh-Hans": {
     "title": "做菜：炸鸡",
     "nudge": "打开的橱柜里，厨师猫会把两样相配的东西做成菜：锅上方的小黑板为每样留了一个位置。",
     "hint": "把食材一样一样放进锅里：第二样必须和第一样配对。鸡肉要配能用来炸的东西。",
     "answer": "选中油点锅，再选中鸡肉点锅。拿走炸鸡。"
    },
    "zh-Hant": {
     "title": "做菜：炸雞",
     "nudge": "打開的櫥櫃裡，廚師貓會把兩樣相配的東西做成菜：鍋上方的小黑板為每樣留了一個位置。",
     "hint": "把食材一樣一樣放進鍋裡：第二樣必須和第一樣配對。雞肉要配能用來炸的東西。",
     "answer": "選中油點鍋，再選中雞肉點鍋。拿走炸雞。"
    }
   }
  },
  {
   "id": "dorayaki",
   "wall": "wall2",
   "text": {
    "en": {
     "title": "Cooking: dorayaki",
     "nudge": "Flour wants a sweet partner.",
     "hint": "The grey cat on the entrance wall dreams of pancakes with a sweet filling.",
     "answer": "Put the flour and the honey into the pan, one after the other. Take the dorayaki."
    },
    "zh-Hans": {
     "title": "做菜：铜锣烧",
     "nudge": "面粉要配一样甜的东西。",
     "hint": "大门那面墙上的灰猫梦见了夹着甜馅的饼。",
     "answer": "把面粉和蜂蜜先后放进锅里。拿走铜锣烧。"
    },
    "zh-Hant": {
     "title": "做菜：銅鑼燒",
     "nudge": "麵粉要配一樣甜的東西。",
     "hint": "大門那面牆上的灰貓夢見了夾著甜餡的餅。",
     "answer": "把麵粉和蜂蜜先後放進鍋裡。拿走銅鑼燒。"
    }
   }
  },
  {
   "id": "spaghetti",
   "wall": "wall2",
   "text": {
    "en": {
     "title": "Cooking: spaghetti",
     "nudge": "Dry noodles want a red sauce.",
     "hint": "The Siamese cat on the entrance wall dreams of a plate of spaghetti.",
     "answer": "Put the noodles and the ketchup into the pan, one after the other. Take the spaghetti."
    },
    "zh-Hans": {
     "title": "做菜：意大利面",
     "nudge": "干面条要配红色的酱。",
     "hint": "大门那面墙上的暹罗猫梦见了一盘意大利面。",
     "answer": "把面条和番茄酱先后放进锅里。拿走意大利面。"
    },
    "zh-Hant": {
     "title": "做菜：義大利麵",
     "nudge": "乾麵條要配紅色的醬。",
     "hint": "大門那面牆上的暹羅貓夢見了一盤義大利麵。",
     "answer": "把麵條和番茄醬先後放進鍋裡。拿走義大利麵。"
    }
   }
  },
  {
   "id": "fish",
   "wall": "wall2",
   "lock": "r22_pwd",
   "text": {
    "en": {
     "title": "The steel lock",
     "nudge": "Behind the blackboard is a steel compartment with four digit wheels.",
     "hint": "Its code changes with every game. Someone on the pink wall shows it once she is fed.",
     "answer": "Read the four digits on the kitty's little blackboard on the pink wall (they are different in every game), open the blackboard with one tap on an arrow, turn the wheels to those digits and take the fish."
    },
    "zh-Hans": {
     "title": "钢制的锁",
     "nudge": "黑板后面是一个有四个数字转轮的钢格子。",
     "hint": "它的密码每局都不一样。粉色墙上的一位被喂饱后会告诉你。",
     "answer": "去看粉色墙上小猫的小黑板上的四个数字（每局都不同），点一下黑板上的箭头打开黑板，把转轮转到那四个数字，拿走鱼。"
    },
    "zh-Hant": {
     "title": "鋼製的鎖",
     "nudge": "黑板後面是一個有四個數字轉輪的鋼格子。",
     "hint": "它的密碼每局都不一樣。粉色牆上的一位被餵飽後會告訴你。",
     "answer": "去看粉色牆上小貓的小黑板上的四個數字（每局都不同），點一下黑板上的箭頭打開黑板，把轉輪轉到那四個數字，拿走魚。"
    }
   }
  },
  {
   "id": "knife",
   "wall": "wall2",
   "lock": "r26pwd",
   "faces": [
    "star",
    "paw",
    "bell",
    "heart"
   ],
   "text": {
    "en": {
     "title": "The knife drawer",
     "nudge": "The low kitchen cabinet's drawer has a picture lock with a knife on it.",
     "hint": "Four pictures in a frame with the same knife lie in drawer 5 of the big chest on the green wall.",
     "answer": "Tap the drawer with the knife, tap its dials until they show {faces}: the drawer slides open. Take the knife."
    },
    "zh-Hans": {
     "title": "刀的抽屉",
     "nudge": "厨房矮柜的抽屉上有一把画着刀的图案锁。",
     "hint": "绿色墙上大柜子的 5 号抽屉里，有一个画着同样的刀的框，框里有四个图案。",
     "answer": "点画着刀的抽屉，点转盘直到显示 {faces}：抽屉滑开，拿走菜刀。"
    },
    "zh-Hant": {
     "title": "刀的抽屜",
     "nudge": "廚房矮櫃的抽屜上有一把畫著刀的圖案鎖。",
     "hint": "綠色牆上大櫃子的 5 號抽屜裡，有一個畫著同樣的刀的框，框裡有四個圖案。",
     "answer": "點畫著刀的抽屜，點轉盤直到顯示 {faces}：抽屜滑開，拿走菜刀。"
    }
   }
  },
  {
   "id": "sashimi",
   "wall": "wall2",
   "text": {
    "en": {
     "title": "Cooking: sashimi",
     "nudge": "A raw fish only needs to be cut.",
     "hint": "The fish and the knife go into the pan together.",
     "answer": "Put the fish and the knife into the pan, one after the other. Take the sashimi."
    },
    "zh-Hans": {
     "title": "做菜：生鱼片",
     "nudge": "生鱼只需要切一切。",
     "hint": "鱼和刀一起放进锅里。",
     "answer": "把鱼和菜刀先后放进锅里。拿走生鱼片。"
    },
    "zh-Hant": {
     "title": "做菜：生魚片",
     "nudge": "生魚只需要切一切。",
     "hint": "魚和刀一起放進鍋裡。",
     "answer": "把魚和菜刀先後放進鍋裡。拿走生魚片。"
    }
   }
  },
  {
   "id": "sashimi-cat",
   "wall": "wall2",
   "text": {
    "en": {
     "title": "The cat on the blue box",
     "nudge": "The black and white cat in the kitchen dreams of fish.",
     "hint": "Its bubble shows slices of raw fish.",
     "answer": "Select the sashimi and tap the cat on the blue box."
    },
    "zh-Hans": {
     "title": "蓝箱子上的猫",
     "nudge": "厨房里的黑白猫梦见了鱼。",
     "hint": "它的想法泡泡里是一片片生鱼。",
     "answer": "选中生鱼片，点蓝箱子上的猫。"
    },
    "zh-Hant": {
     "title": "藍箱子上的貓",
     "nudge": "廚房裡的黑白貓夢見了魚。",
     "hint": "牠的想法泡泡裡是一片片生魚。",
     "answer": "選中生魚片，點藍箱子上的貓。"
    }
   }
  },
  {
   "id": "hammer",
   "wall": "wall2",
   "text": {
    "en": {
     "title": "The fishbone compartment",
     "nudge": "The blue box the cat sat on has a compartment with a fishbone.",
     "hint": "Now that the cat has eaten, it can be opened.",
     "answer": "Tap the compartment with the fishbone and take the hammer."
    },
    "zh-Hans": {
     "title": "鱼骨格子",
     "nudge": "猫坐过的蓝箱子上有个画着鱼骨的格子。",
     "hint": "猫吃饱了，格子就能打开了。",
     "answer": "点画着鱼骨的格子，拿走锤子。"
    },
    "zh-Hant": {
     "title": "魚骨格子",
     "nudge": "貓坐過的藍箱子上有個畫著魚骨的格子。",
     "hint": "貓吃飽了，格子就能打開了。",
     "answer": "點畫著魚骨的格子，拿走錘子。"
    }
   }
  },
  {
   "id": "dorayaki-cat",
   "wall": "wall1",
   "text": {
    "en": {
     "title": "The grey cat",
     "nudge": "The grey cat on the cabinet of the entrance wall is dreaming.",
     "hint": "It dreams of the pancakes you cooked with honey.",
     "answer": "Select the dorayaki and tap the grey cat."
    },
    "zh-Hans": {
     "title": "灰猫",
     "nudge": "大门那面墙柜子上的灰猫在做梦。",
     "hint": "它梦见的是你用蜂蜜做的饼。",
     "answer": "选中铜锣烧，点灰猫。"
    },
    "zh-Hant": {
     "title": "灰貓",
     "nudge": "大門那面牆櫃子上的灰貓在做夢。",
     "hint": "牠夢見的是你用蜂蜜做的餅。",
     "answer": "選中銅鑼燒，點灰貓。"
    }
   }
  },
  {
   "id": "spaghetti-cat",
   "wall": "wall1",
   "text": {
    "en": {
     "title": "The Siamese cat",
     "nudge": "The Siamese cat on the floor of the entrance wall is hungry.",
     "hint": "It wants a plate of spaghetti.",
     "answer": "Select the spaghetti and tap the Siamese cat."
    },
    "zh-Hans": {
     "title": "暹罗猫",
     "nudge": "大门那面墙地上的暹罗猫饿了。",
     "hint": "它想要一盘意大利面。",
     "answer": "选中意大利面，点暹罗猫。"
    },
    "zh-Hant": {
     "title": "暹羅貓",
     "nudge": "大門那面牆地上的暹羅貓餓了。",
     "hint": "牠想要一盤義大利麵。",
     "answer": "選中義大利麵，點暹羅貓。"
    }
   }
  },
  {
   "id": "arrows",
   "wall": "wall1",
   "text": {
    "en": {
     "title": "What the Siamese left",
     "nudge": "The Siamese cat was sitting on something.",
     "hint": "Look where it sat, at the foot of the cupboard.",
     "answer": "In the Siamese cat's close-up, take the arrows."
    },
    "zh-Hans": {
     "title": "暹罗猫留下的东西",
     "nudge": "暹罗猫刚才坐在某样东西上。",
     "hint": "看看它坐过的地方，柜子脚边。",
     "answer": "在暹罗猫的特写里，拿走箭。"
    },
    "zh-Hant": {
     "title": "暹羅貓留下的東西",
     "nudge": "暹羅貓剛才坐在某樣東西上。",
     "hint": "看看牠坐過的地方，櫃子腳邊。",
     "answer": "在暹羅貓的特寫裡，拿走箭。"
    }
   }
  },
  {
   "id": "hunter-arrows",
   "wall": "wall4",
   "text": {
    "en": {
     "title": "The hunter cat",
     "nudge": "The grey cat with the feathered hat on the pink wall has a bow.",
     "hint": "A bow is no use without arrows.",
     "answer": "Select the arrows and tap the hunter cat on the cat tree."
    },
    "zh-Hans": {
     "title": "猎人猫",
     "nudge": "粉色墙上戴羽毛帽的灰猫有一把弓。",
     "hint": "有弓没有箭可没用。",
     "answer": "选中箭，点猫爬架上的猎人猫。"
    },
    "zh-Hant": {
     "title": "獵人貓",
     "nudge": "粉色牆上戴羽毛帽的灰貓有一把弓。",
     "hint": "有弓沒有箭可沒用。",
     "answer": "選中箭，點貓爬架上的獵人貓。"
    }
   }
  },
  {
   "id": "bird",
   "wall": "wall3",
   "text": {
    "en": {
     "title": "The hunt",
     "nudge": "The hunter went off to hunt. Birds fly once their cage is open.",
     "hint": "Go to the green wall with the birdcage's door open: the hunter is there.",
     "answer": "Look at the green wall: the hunter shoots the bird down. Tap the bird on the floor to take it."
    },
    "zh-Hans": {
     "title": "打猎",
     "nudge": "猎人去打猎了。笼门开着，鸟就会飞出来。",
     "hint": "鸟笼门打开后去绿色的墙：猎人在那里。",
     "answer": "看绿色的墙：猎人把鸟射了下来。点地上的鸟拿走它。"
    },
    "zh-Hant": {
     "title": "打獵",
     "nudge": "獵人去打獵了。籠門開著，鳥就會飛出來。",
     "hint": "鳥籠門打開後去綠色的牆：獵人在那裡。",
     "answer": "看綠色的牆：獵人把鳥射了下來。點地上的鳥拿走牠。"
    }
   }
  },
  {
   "id": "ingot",
   "wall": "wall3",
   "text": {
    "en": {
     "title": "The big pumpkin",
     "nudge": "The big pumpkin on the green wall is heavy and hollow.",
     "hint": "Something you found in the kitchen can break it.",
     "answer": "Select the hammer, tap the pumpkin and take the gold ingot from the hole."
    },
    "zh-Hans": {
     "title": "大南瓜",
     "nudge": "绿色墙边的大南瓜又重又空。",
     "hint": "你在厨房找到的某样东西能把它敲开。",
     "answer": "选中锤子，点南瓜，从破洞里拿走金元宝。"
    },
    "zh-Hant": {
     "title": "大南瓜",
     "nudge": "綠色牆邊的大南瓜又重又空。",
     "hint": "你在廚房找到的某樣東西能把它敲開。",
     "answer": "選中錘子，點南瓜，從破洞裡拿走金元寶。"
    }
   }
  },
  {
   "id": "gold",
   "wall": "wall3",
   "text": {
    "en": {
     "title": "Gold on gold",
     "nudge": "Two golden things you carry belong together.",
     "hint": "Look at the gold coins closely in the item viewer: something could sit on top of the pile.",
     "answer": "Tap the gold coins in the bar and then the magnifier to view them; select the gold ingot and tap the coins in the viewer."
    },
    "zh-Hans": {
     "title": "金上加金",
     "nudge": "你带着的两样金色的东西本是一对。",
     "hint": "在物品查看窗里仔细看金币：金币堆上面好像能放东西。",
     "answer": "点物品栏里的金币，再点放大镜查看；选中金元宝，点查看窗里的金币。"
    },
    "zh-Hant": {
     "title": "金上加金",
     "nudge": "你帶著的兩樣金色的東西本是一對。",
     "hint": "在物品查看窗裡仔細看金幣：金幣堆上面好像能放東西。",
     "answer": "點物品欄裡的金幣，再點放大鏡查看；選中金元寶，點查看窗裡的金幣。"
    }
   }
  },
  {
   "id": "money-cat",
   "wall": "wall3",
   "text": {
    "en": {
     "title": "The lucky cat",
     "nudge": "The calico cat on the green wall waves for riches.",
     "hint": "It likes gold coins and gold ingots, together.",
     "answer": "Select the ingot on the coins and tap the lucky cat."
    },
    "zh-Hans": {
     "title": "招财猫",
     "nudge": "绿色墙上的三花猫在招财。",
     "hint": "它喜欢金币和金元宝，放在一起的。",
     "answer": "选中放在金币上的金元宝，点招财猫。"
    },
    "zh-Hant": {
     "title": "招財貓",
     "nudge": "綠色牆上的三花貓在招財。",
     "hint": "牠喜歡金幣和金元寶，放在一起的。",
     "answer": "選中放在金幣上的金元寶，點招財貓。"
    }
   }
  },
  {
   "id": "roast-bird",
   "wall": "wall2",
   "text": {
    "en": {
     "title": "Cooking: roasted bird",
     "nudge": "The bird needs no partner in the pan.",
     "hint": "Put the bird into the empty pan alone.",
     "answer": "Select the bird and tap the empty pan. Take the roasted bird."
    },
    "zh-Hans": {
     "title": "做菜：烤鸟",
     "nudge": "鸟在锅里不需要搭配别的。",
     "hint": "把鸟单独放进空锅里。",
     "answer": "选中鸟，点空锅。拿走烤鸟。"
    },
    "zh-Hant": {
     "title": "做菜：烤鳥",
     "nudge": "鳥在鍋裡不需要搭配別的。",
     "hint": "把鳥單獨放進空鍋裡。",
     "answer": "選中鳥，點空鍋。拿走烤鳥。"
    }
   }
  },
  {
   "id": "hunter-bird",
   "wall": "wall4",
   "text": {
    "en": {
     "title": "The hunter's dinner",
     "nudge": "The hunter is back on the pink wall and hungry.",
     "hint": "He wants his bird cooked.",
     "answer": "Select the roasted bird and tap the hunter cat."
    },
    "zh-Hans": {
     "title": "猎人的晚饭",
     "nudge": "猎人回到了粉色的墙边，肚子饿了。",
     "hint": "他想吃烤好的鸟。",
     "answer": "选中烤鸟，点猎人猫。"
    },
    "zh-Hant": {
     "title": "獵人的晚飯",
     "nudge": "獵人回到了粉色的牆邊，肚子餓了。",
     "hint": "他想吃烤好的鳥。",
     "answer": "選中烤鳥，點獵人貓。"
    }
   }
  },
  {
   "id": "fan-cat",
   "wall": "hall",
   "text": {
    "en": {
     "title": "The cat on the fan",
     "nudge": "In the hall a ginger cat sits on the ceiling fan.",
     "hint": "It dreams of a bucket of fried chicken.",
     "answer": "In the hall, tap the fan, select the fried chicken and tap the cat: something golden drops."
    },
    "zh-Hans": {
     "title": "风扇上的猫",
     "nudge": "大厅里有只橘猫坐在吊扇上。",
     "hint": "它梦见了一桶炸鸡。",
     "answer": "在大厅点风扇，选中炸鸡点猫：有个金色的东西掉下来了。"
    },
    "zh-Hant": {
     "title": "風扇上的貓",
     "nudge": "大廳裡有隻橘貓坐在吊扇上。",
     "hint": "牠夢見了一桶炸雞。",
     "answer": "在大廳點風扇，選中炸雞點貓：有個金色的東西掉下來了。"
    }
   }
  },
  {
   "id": "golden-key",
   "wall": "hall",
   "text": {
    "en": {
     "title": "The golden key",
     "nudge": "Something fell from the fan onto the hall's table.",
     "hint": "Look at the table in the hall, then closely at the tray in its middle.",
     "answer": "Tap the hall's table, then the tray, and take the golden key."
    },
    "zh-Hans": {
     "title": "金钥匙",
     "nudge": "有东西从风扇上掉到了大厅的桌子上。",
     "hint": "看看大厅的桌子，再仔细看桌子中间的托盘。",
     "answer": "点大厅的桌子，再点托盘，拿走金钥匙。"
    },
    "zh-Hant": {
     "title": "金鑰匙",
     "nudge": "有東西從風扇上掉到了大廳的桌子上。",
     "hint": "看看大廳的桌子，再仔細看桌子中間的托盤。",
     "answer": "點大廳的桌子，再點托盤，拿走金鑰匙。"
    }
   }
  },
  {
   "id": "door-lock",
   "wall": "wall1",
   "text": {
    "en": {
     "title": "The front door",
     "nudge": "The big front door has a lock shaped like a cat's head.",
     "hint": "The golden key has a cat's head too.",
     "answer": "Tap the lock of the front door with the golden key selected."
    },
    "zh-Hans": {
     "title": "大门",
     "nudge": "大门上有一把猫头形状的锁。",
     "hint": "金钥匙上也有一个猫头。",
     "answer": "选中金钥匙，点大门的锁。"
    },
    "zh-Hant": {
     "title": "大門",
     "nudge": "大門上有一把貓頭形狀的鎖。",
     "hint": "金鑰匙上也有一個貓頭。",
     "answer": "選中金鑰匙，點大門的鎖。"
    }
   }
  },
  {
   "id": "exit",
   "wall": "wall1",
   "text": {
    "en": {
     "title": "Out",
     "nudge": "The door stands open.",
     "hint": "Everyone fed? The cats you fed come along.",
     "answer": "Tap the open door to leave the house. Well done!"
    },
    "zh-Hans": {
     "title": "出去",
     "nudge": "门开着。",
     "hint": "大家都吃饱了吗？被你喂饱的猫会跟你一起走。",
     "answer": "点开着的门，离开房子。做得好！"
    },
    "zh-Hant": {
     "title": "出去",
     "nudge": "門開著。",
     "hint": "大家都吃飽了嗎？被你餵飽的貓會跟你一起走。",
     "answer": "點開著的門，離開房子。做得好！"
    }
   }
  }
 ]
};
