#pragma once
// The inventory bar: one clip for each of the 26 items, hidden until picked up, and the
// selection marks. Which slot holds what is kept by the shell (`myArray`, `items_curget`). The
// bar is a column of slots on phones (its frame 1) and a row on tablets (frame 2).

#include <array>
#include <string>

#include "inventory/ItemMc.h"
#include "runtime/Clip.h"

namespace inventory {

class ItemsBar : public rt::Clip {
public:
    static constexpr int kItems = 26;
    // The items in the bar's own order.
    static const std::array<const char*, kItems> ids;

    explicit ItemsBar(const rt::ClipInit& init);
    ~ItemsBar() override;

    ItemMc *arrow = nullptr, *bird = nullptr, *birdok = nullptr, *caidao = nullptr, *chuizi = nullptr,
           *coinok = nullptr, *coinsgold = nullptr, *cookie = nullptr, *endkeycat = nullptr, *fengmi = nullptr,
           *keystar = nullptr, *luosi = nullptr, *meathe = nullptr, *mianfen = nullptr, *milk = nullptr,
           *oilyou = nullptr, *pijiu = nullptr, *sengfish = nullptr, *tomato = nullptr, *tonluo = nullptr,
           *yimian = nullptr, *yuanbao = nullptr, *zaji = nullptr, *pencil = nullptr, *yimian2 = nullptr,
           *fish = nullptr;
    rt::DisplayObject* selframe = nullptr;
    rt::DisplayObject* zoomin = nullptr;
    ItemMc* last_item = nullptr;

    // The record of an item by its id; null for an unknown id.
    ItemMc* item(const std::string& id) const;

    void init_items();
    void consume_item(ItemMc& item);
    void refresh_bar();
    // Slides an item to where its slot (`itembar_i`) stands, from wherever it is drawn now.
    void mv_item(const std::string& id);
    // Puts the selection marks on the item's slot, sliding them along with the item when it is
    // sliding there itself (`slide`).
    void placeMarks(ItemMc& item, bool slide = false);
    // The zoom button: the viewer on the item selected last.
    void viewItemMc();

private:
    ItemMc** field(const std::string& id);
    bool shownOnce_ = false;
};

}  // namespace inventory
