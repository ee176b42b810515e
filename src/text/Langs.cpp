#include "text/Langs.h"

#include <cstddef>

namespace text {

namespace {

struct Row {
    int key;
    const char* text;
};
using Set = std::array<Row, Langs::kSetKeys>;

// Each set lists lang1 .. lang77 in order; the check below keeps a translator's edit from
// dropping or doubling a row.
constexpr bool inOrder(const Set& set) {
    for (std::size_t i = 0; i < set.size(); ++i) {
        if (set[i].key != static_cast<int>(i) + 1 || set[i].text == nullptr) return false;
    }
    return true;
}

// Where each message shows, for the translator:
//   1-5     wall 1: the dorayaki cat, the spaghetti cat and its arrows
//   6, 8    wall 1: flour and pencil
//   7, 9-19 kitchen: milk, the cat in the pipe, star key, the sashimi cat, knife, oil, cabinet
//   20-33   wall 3: the money cat, coins, doughnut, pumpkin, honey, meat, the drawer, the bird
//   34-38   wall 4: the kitty, the hunter cat, screw
//   40, 42  kitchen: the cooking pan
//   43-52   the hunter cat, the cat on the fan and the golden key, the door, ingot and coins
//   53-56   kitchen: the blackboard's paper, fish, the cat in the pipe after the milk
// No room shows 24, 39, 41 or 57 to 77; they are kept so that every language fills the same rows.
// Trailing blanks are part of a text (lang42).

constexpr Set english = {{
    {1, "Gave the dorayaki to the cat"},
    {2, "Gave the spaghetti to the cat"},
    {3, "This cat is dreaming of dorayaki"},
    {4, "This cat wants a plate of spaghetti"},
    {5, "Got the arrows"},
    {6, "Got a bag of flour"},
    {7, "Got milk"},
    {8, "Got a pencil"},
    {9, "Put the milk down for the cat"},
    {10, "The cat in the pipe wants some milk"},
    {11, "Got the star key"},
    {12, "Gave the sashimi to the cat"},
    {13, "This cat would love some sashimi"},
    {14, "Got a hammer"},
    {15, "Got a knife"},
    {16, "Got a bottle of oil"},
    {17, "The star key opened the cabinet"},
    {18, "Locked. The keyhole is shaped like a star"},
    {19, "Got the ketchup"},
    {20, "Gave the gold ingot and coins to the money cat"},
    {21, "The money cat loves gold coins and gold ingots"},
    {22, "Got the gold coins"},
    {23, "Got a doughnut"},
    {24, "Nothing useful here"},
    {25, "The hammer broke a hole in the pumpkin"},
    {26, "What a big pumpkin"},
    {27, "Got a gold ingot"},
    {28, "Got the honey"},
    {29, "Got the chicken"},
    {30, "The screw makes a fine handle"},
    {31, "Without a handle the drawer won't open"},
    {32, "Got the noodles"},
    {33, "Got the bird"},
    {34, "Gave the doughnut to the kitty"},
    {35, "The kitty loves doughnuts"},
    {36, "Gave the arrows to the hunter cat"},
    {37, "The hunter cat needs arrows"},
    {38, "Got a screw"},
    {39, "It's locked"},
    {40, "Only ingredients go into the pan"},
    {41, "The pan is already in use"},
    {42, "Not suitable ingredients "},
    {43, "Gave the roasted bird to the hunter cat"},
    {44, "Is my bird roasted yet?"},
    {45, "Gave the fried chicken to the cat"},
    {46, "This cat wants fried chicken"},
    {47, "Found the golden key"},
    {48, "The golden key dropped down"},
    {49, "Opened the door"},
    {50, "Put the gold ingot and the gold coins together"},
    {51, "You need the gold ingot"},
    {52, "The hunter cat wants to go and shoot a bird"},
    {53, "The paper is empty"},
    {54, "The pencil brings out a hidden picture"},
    {55, "Got a fish"},
    {56, "The cute cat took milk and escape."},
    {57, "Too high to reach"},
    {58, "Too high to reach"},
    {59, "Too high to reach"},
    {60, "Too high to reach"},
    {61, "Too high to reach"},
    {62, "Too high to reach"},
    {63, "Too high to reach"},
    {64, "Too high to reach"},
    {65, "Too high to reach"},
    {66, "Too high to reach"},
    {67, "Too high to reach"},
    {68, "Too high to reach"},
    {69, "Too high to reach"},
    {70, "Too high to reach"},
    {71, "It only opens with a door card"},
    {72, "It only opens with a door card"},
    {73, "It only opens with a door card"},
    {74, "It only opens with a door card"},
    {75, "It only opens with a door card"},
    {76, "It only opens with a door card"},
    {77, "It only opens with a door card"},
}};

constexpr Set gb = {{
    {1, "把铜锣烧喂给了猫咪"},
    {2, "把意大利面喂给了猫咪"},
    {3, "这只猫咪想吃铜锣烧"},
    {4, "这只猫咪想吃意大利面"},
    {5, "拿到了一捆箭"},
    {6, "拿到了一袋面粉"},
    {7, "拿到了一瓶牛奶"},
    {8, "拿到了一支铅笔"},
    {9, "把牛奶放在了猫咪面前"},
    {10, "管子里的猫咪想喝牛奶"},
    {11, "拿到了星星钥匙"},
    {12, "把生鱼片喂给了猫咪"},
    {13, "这只猫咪想吃生鱼片"},
    {14, "拿到了一把锤子"},
    {15, "拿到了一把菜刀"},
    {16, "拿到了一瓶食用油"},
    {17, "用星星钥匙打开了柜子"},
    {18, "柜子锁着，要用星星形状的钥匙才能打开"},
    {19, "拿到了一瓶番茄酱"},
    {20, "把金元宝和金币送给了招财猫"},
    {21, "招财猫最喜欢金币和金元宝了"},
    {22, "拿到了一堆金币"},
    {23, "拿到了一个甜甜圈"},
    {24, "这里没有什么有用的东西"},
    {25, "用锤子在南瓜上敲出了一个洞"},
    {26, "好大的一个南瓜"},
    {27, "拿到了一个金元宝"},
    {28, "拿到了一罐蜂蜜"},
    {29, "拿到了一盒生肉"},
    {30, "把螺丝装上当作把手"},
    {31, "没有把手，抽屉打不开"},
    {32, "拿到了一包面条"},
    {33, "拿到了一只鸟"},
    {34, "把甜甜圈给了小猫咪"},
    {35, "小猫咪最喜欢甜甜圈了"},
    {36, "把箭交给了猎人猫"},
    {37, "猎人猫需要箭"},
    {38, "拿到了一颗螺丝"},
    {39, "锁住了"},
    {40, "只有食材才能放进锅里"},
    {41, "锅里已经有东西了"},
    {42, "不正确的食材不能制作出美食"},
    {43, "把烤好的鸟给了猎人猫"},
    {44, "我的鸟烤好了吗？"},
    {45, "把炸鸡喂给了猫咪"},
    {46, "这只猫咪想吃炸鸡"},
    {47, "找到开门的金钥匙了"},
    {48, "金钥匙掉下来了"},
    {49, "使用了门钥匙打开了门"},
    {50, "把金元宝和金币合在了一起"},
    {51, "需要金元宝"},
    {52, "猎人猫想去射一只鸟"},
    {53, "空的纸片"},
    {54, "用铅笔涂出了纸上隐藏的图案"},
    {55, "拿到了一条鱼"},
    {56, "可爱的猫咪叼着牛奶跑掉了"},
    {57, "太高了，够不着"},
    {58, "太高了，够不着"},
    {59, "太高了，够不着"},
    {60, "太高了，够不着"},
    {61, "太高了，够不着"},
    {62, "太高了，够不着"},
    {63, "太高了，够不着"},
    {64, "太高了，够不着"},
    {65, "太高了，够不着"},
    {66, "太高了，够不着"},
    {67, "太高了，够不着"},
    {68, "太高了，够不着"},
    {69, "太高了，够不着"},
    {70, "太高了，够不着"},
    {71, "有门卡才能打开"},
    {72, "有门卡才能打开"},
    {73, "有门卡才能打开"},
    {74, "有门卡才能打开"},
    {75, "有门卡才能打开"},
    {76, "有门卡才能打开"},
    {77, "有门卡才能打开"},
}};

constexpr Set big5 = {{
    {1, "把銅鑼燒餵給了貓咪"},
    {2, "把義大利麵餵給了貓咪"},
    {3, "這隻貓咪想吃銅鑼燒"},
    {4, "這隻貓咪想吃義大利麵"},
    {5, "拿到了一捆箭"},
    {6, "拿到了一袋麵粉"},
    {7, "拿到了一瓶牛奶"},
    {8, "拿到了一支鉛筆"},
    {9, "把牛奶放在了貓咪面前"},
    {10, "管子裡的貓咪想喝牛奶"},
    {11, "拿到了星星鑰匙"},
    {12, "把生魚片餵給了貓咪"},
    {13, "這隻貓咪想吃生魚片"},
    {14, "拿到了一把鎚子"},
    {15, "拿到了一把菜刀"},
    {16, "拿到了一瓶食用油"},
    {17, "用星星鑰匙打開了櫃子"},
    {18, "櫃子鎖著，要用星星形狀的鑰匙才能打開"},
    {19, "拿到了一瓶番茄醬"},
    {20, "把金元寶和金幣送給了招財貓"},
    {21, "招財貓最喜歡金幣和金元寶了"},
    {22, "拿到了一堆金幣"},
    {23, "拿到了一個甜甜圈"},
    {24, "這裡沒有什麼有用的東西"},
    {25, "用鎚子在南瓜上敲出了一個洞"},
    {26, "好大的一顆南瓜"},
    {27, "拿到了一個金元寶"},
    {28, "拿到了一罐蜂蜜"},
    {29, "拿到了一盒生肉"},
    {30, "把螺絲裝上當作把手"},
    {31, "沒有把手，抽屜打不開"},
    {32, "拿到了一包麵條"},
    {33, "拿到了一隻鳥"},
    {34, "把甜甜圈給了小貓咪"},
    {35, "小貓咪最喜歡甜甜圈了"},
    {36, "把箭交給了獵人貓"},
    {37, "獵人貓需要箭"},
    {38, "拿到了一顆螺絲"},
    {39, "鎖住了"},
    {40, "只有食材才能放進鍋裡"},
    {41, "鍋裡已經有東西了"},
    {42, "不正確的食材不能製作出美食"},
    {43, "把烤好的鳥給了獵人貓"},
    {44, "我的鳥烤好了嗎？"},
    {45, "把炸雞餵給了貓咪"},
    {46, "這隻貓咪想吃炸雞"},
    {47, "找到開門的金鑰匙了"},
    {48, "金鑰匙掉下來了"},
    {49, "使用了門鑰匙打開了門"},
    {50, "把金元寶和金幣合在了一起"},
    {51, "需要金元寶"},
    {52, "獵人貓想去射一隻鳥"},
    {53, "空的紙片"},
    {54, "用鉛筆塗出了紙上隱藏的圖案"},
    {55, "拿到了一條魚"},
    {56, "可愛的貓咪叼著牛奶跑掉了"},
    {57, "太高了，搆不著"},
    {58, "太高了，搆不著"},
    {59, "太高了，搆不著"},
    {60, "太高了，搆不著"},
    {61, "太高了，搆不著"},
    {62, "太高了，搆不著"},
    {63, "太高了，搆不著"},
    {64, "太高了，搆不著"},
    {65, "太高了，搆不著"},
    {66, "太高了，搆不著"},
    {67, "太高了，搆不著"},
    {68, "太高了，搆不著"},
    {69, "太高了，搆不著"},
    {70, "太高了，搆不著"},
    {71, "有門卡才能打開"},
    {72, "有門卡才能打開"},
    {73, "有門卡才能打開"},
    {74, "有門卡才能打開"},
    {75, "有門卡才能打開"},
    {76, "有門卡才能打開"},
    {77, "有門卡才能打開"},
}};

static_assert(inOrder(english) && inOrder(gb) && inOrder(big5), "a set must list lang1 .. lang77 in order");

// Messages added after the first table, each row in the three languages; applying a set writes
// its column. Until a set is applied a row reads its English text.
struct Added {
    int key;
    const char* en;
    const char* gb;
    const char* big5;
};
// 80: the results screen of a game built with no high-score address.
// 85-89: the walkthrough's and the more-games page's buttons when no browser opens.
// 90-91: continuing an unfinished run.
// 92: the results screen's name field. 93-110: the promotion panel's posters.
constexpr Added added[] = {
    {80, "Scores are offline: this copy of the game sends no scores to the high-score table",
     "成绩离线：这份游戏不会把成绩发送到排行榜", "成績離線：這份遊戲不會把成績傳送到排行榜"},
    {85, "No web browser could be opened here to show the walkthrough", "这里没能打开网页浏览器来显示攻略",
     "這裡沒能打開網頁瀏覽器來顯示攻略"},
    {86, "This copy of the game has no walkthrough address", "这份游戏没有设置攻略的网址", "這份遊戲沒有設定攻略的網址"},
    {87, "No web browser opened to show more games", "没能打开网页浏览器来显示更多游戏", "沒能打開網頁瀏覽器來顯示更多遊戲"},
    {88, "This copy of the game has no page of more games", "这份游戏没有更多游戏的网页", "這份遊戲沒有更多遊戲的網頁"},
    {89, "The walkthrough opens in your web browser", "攻略正在网页浏览器中打开", "攻略正在網頁瀏覽器中打開"},
    // 90-91: the title's button that continues an unfinished run, and a run that cannot be.
    {90, "Continue", "继续", "繼續"},
    {91, "The unfinished run could not be read, so a new game starts", "未完成的游戏无法读取，将开始新游戏",
     "未完成的遊戲無法讀取，將開始新遊戲"},
    // 92: the label over the results screen's name field.
    {92, "Your name for the high scores", "输入名字，登上排行榜", "輸入名字，登上排行榜"},
    // 93-110: the titles of the posters on the promotion panel, tile m3 to m18 in the panel's order.
    {93, "Fish Dash", "小鱼快跑", "小魚快跑"},
    {94, "Yarn Tangle", "毛线乱糟糟", "毛線亂糟糟"},
    {95, "Space Paws", "太空猫爪", "太空貓爪"},
    {96, "Star Kitty", "星星猫咪", "星星貓咪"},
    {97, "Moon Nap", "月亮午睡", "月亮午睡"},
    {98, "Purr Bakery", "呼噜面包店", "呼嚕麵包店"},
    {99, "Whisker Kart", "胡须卡丁车", "鬍鬚卡丁車"},
    {100, "Sea Meow", "海上喵喵", "海上喵喵"},
    {101, "Cat Kingdom", "猫咪王国", "貓咪王國"},
    {102, "Garden Tails", "花园尾巴", "花園尾巴"},
    {103, "Paw Stories", "猫爪故事", "貓爪故事"},
    {104, "Meow Melody", "喵喵旋律", "喵喵旋律"},
    {105, "Kitty Kick", "猫咪踢球", "貓咪踢球"},
    {106, "Mouse Hunt", "抓老鼠", "抓老鼠"},
    {107, "Box Cat", "纸箱猫", "紙箱貓"},
    {108, "Tree Climb", "爬树大赛", "爬樹大賽"},
    {109, "Sunny Purr", "阳光呼噜", "陽光呼嚕"},
    {110, "Cat Escape 2", "猫咪逃脱 2", "貓咪逃脫 2"},
};

constexpr bool addedInRange() {
    for (const Added& a : added)
        if (a.key <= 79 || a.key > Langs::kKeys || !a.en || !a.gb || !a.big5) return false;
    return true;
}
static_assert(addedInRange(), "an added message has a key past lang79 and a text in every language");

const char* applied = "en";  // the language of the set applied last
bool anyApplied = false;     // whether a set has been applied since the first texts

// Until a set is applied the table holds the English texts for lang1 to lang55; lang56 starts
// without its full stop, and the rows past it start as these placeholders. lang78 and lang79
// keep theirs for good, as no set writes them.
constexpr int kLastEnglish = 55;
constexpr const char* kFirstLang56 = "The cute cat took milk and escape";
constexpr int kLastTooHigh = 70;
constexpr const char* kFirstTooHigh = "Too high can't reach";
constexpr const char* kFirstDoorCard = "有门卡才能打开";

void apply(const Set& set, const char* Added::*column, const char* language) {
    for (const Row& row : set) Langs::entries[static_cast<std::size_t>(row.key)] = row.text;
    for (const Added& a : added) Langs::entries[static_cast<std::size_t>(a.key)] = a.*column;
    applied = language;
    anyApplied = true;
}

std::array<std::string, Langs::kKeys + 1> firstTexts() {
    std::array<std::string, Langs::kKeys + 1> t;
    for (int n = 1; n <= 79; ++n) {
        const char* s = n <= kLastEnglish ? english[static_cast<std::size_t>(n - 1)].text
                        : n == 56         ? kFirstLang56
                        : n <= kLastTooHigh ? kFirstTooHigh
                                            : kFirstDoorCard;
        t[static_cast<std::size_t>(n)] = s;
    }
    for (const Added& a : added) t[static_cast<std::size_t>(a.key)] = a.en;
    return t;
}

// The key number of a key name, or 0 when the text names no key.
int keyNumber(std::string_view name) {
    constexpr std::string_view prefix = "lang";
    if (!name.starts_with(prefix)) return 0;
    const std::string_view digits = name.substr(prefix.size());
    if (digits.empty() || digits.size() > 3 || digits.front() == '0') return 0;
    int n = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return 0;
        n = n * 10 + (c - '0');
    }
    return n <= Langs::kKeys ? n : 0;
}

}  // namespace

std::array<std::string, Langs::kKeys + 1> Langs::entries = firstTexts();

std::string& Langs::lang(int n) { return entries.at(static_cast<std::size_t>(n)); }

std::string* Langs::find(std::string_view name) {
    const int n = keyNumber(name);
    return n ? &entries[static_cast<std::size_t>(n)] : nullptr;
}

std::string Langs::message(std::string_view arg) {
    const std::string* entry = find(arg);
    return entry ? *entry : std::string(arg);
}

void Langs::chg_lang() { apply(english, &Added::en, "en"); }
void Langs::chg_gb() { apply(gb, &Added::gb, "zh-Hans"); }
void Langs::chg_big5() { apply(big5, &Added::big5, "zh-Hant"); }

void Langs::init_texts() {
    entries = firstTexts();
    applied = "en";
    anyApplied = false;
}

std::string_view Langs::language() { return applied; }

void Langs::apply_system_language(std::string_view code) {
    if (code == "zh-CN") {
        chg_gb();
    } else if (code == "zh-TW") {
        chg_big5();
    }
}

int Langs::changelang_start(std::string_view code) {
    if (anyApplied) {
        const std::string_view held = language();
        return held == "zh-Hans" ? 1 : held == "zh-Hant" ? 2 : 3;
    }
    if (code == "zh-CN") return 1;
    if (code == "zh-TW") return 2;
    return 3;
}

int Langs::changelang_step(int cur_i) {
    switch (cur_i) {
        case 1:
            chg_big5();
            return 2;
        case 2:
            chg_lang();
            return 3;
        default:
            chg_gb();
            return 1;
    }
}

}  // namespace text
