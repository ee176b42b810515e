#pragma once
// The inventory bar: one clip for each of the 26 items, the selection marks, and the bar's own
// scrolling. It draws the run's Inventory, which the shell hands to the clips it makes through
// their library's context (with the layout in force, and places for the bar and the item viewer); made
// without one (a picture of one symbol), it draws an inventory of its own. The bar is a column of
// slots on phones (its frame 1) and a row on tablets (frame 2); BarGeometry says where each slot
// stands.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "inventory/BarGeometry.h"
#include "inventory/Inventory.h"
#include "inventory/ItemMc.h"
#include "runtime/Clip.h"
#include "runtime/Tween.h"

namespace inventory {

class Viewmc;

class ItemsBar : public rt::Clip {
    // The inventory of a bar made without a run; declared first, so it exists before `inventory`
    // refers to it.
    std::unique_ptr<Inventory> own_;

public:
    static constexpr int kItems = Inventory::kItems;
    // The items in the bar's own order.
    static constexpr const std::array<const char*, kItems>& ids = Inventory::ids;

    explicit ItemsBar(const rt::ClipInit& init);
    ~ItemsBar() override;

    // What the bar draws: the run's inventory and the layout in force.
    Inventory& inventory;
    const BarGeometry& geometry() const { return BarGeometry::of(*layout_); }

    ItemMc *arrow = nullptr, *bird = nullptr, *birdok = nullptr, *caidao = nullptr, *chuizi = nullptr,
           *coinok = nullptr, *coinsgold = nullptr, *cookie = nullptr, *endkeycat = nullptr, *fengmi = nullptr,
           *keystar = nullptr, *luosi = nullptr, *meathe = nullptr, *mianfen = nullptr, *milk = nullptr,
           *oilyou = nullptr, *pijiu = nullptr, *sengfish = nullptr, *tomato = nullptr, *tonluo = nullptr,
           *yimian = nullptr, *yuanbao = nullptr, *zaji = nullptr, *pencil = nullptr, *yimian2 = nullptr,
           *fish = nullptr;
    rt::DisplayObject* selframe = nullptr;
    rt::DisplayObject* zoomin = nullptr;

    // The clip of an item by its id; null for an unknown id.
    ItemMc* item(const std::string& id) const;
    // The clip of the selected item, if one is.
    ItemMc* last_item() const;

    // A level starts: every item hidden, not found and not used.
    void init_items();
    // An item used at its target leaves the bar, which closes up behind it: its place stays
    // empty for a moment (`kCloseUpPause`), so that a finger tapping there again finds nothing,
    // and then the items behind it slide up one place each, slowly enough to be seen.
    void consume_item(ItemMc& item);
    static constexpr double kCloseUpPause = 0.6;  // seconds
    static constexpr double kSlide = 0.3;         // seconds, the slide of one item to its slot
    // The items behind a gap slide up now, without the pause (a pickup is coming, the bar is
    // drawn again).
    void closeUpNow();
    // Whether an item is still drawn behind a gap, waiting to slide up.
    bool waitsToCloseUp(const std::string& id) const;
    // Slides an item to where its slot (`itembar_i`) stands, from wherever it is drawn now.
    void mv_item(const std::string& id);
    // Puts the selection marks on the item's slot, sliding them along with the item when it is
    // sliding there itself (`slide`).
    void placeMarks(ItemMc& item, bool slide = false);
    // A tap on an item: selects it, or deselects it when it was selected.
    void toggle(ItemMc& item);
    // The viewer on an item's enlarged picture; the zoom button opens it on the item selected last.
    void view(const std::string& id);
    void viewItemMc();
    // Draws the inventory as it stands: the items held on their slots, the rest hidden, the bar
    // at its offset (a pickup faked in a test, a run continued).
    void draw();

    // --- Scrolling: one slot step per tap on the shell's scroll buttons, with every tap on the
    // display held until the slide ends, or per swipe across the bar ---------------------------
    void scroll_left();
    void scroll_right();
    void scroll_up();
    void scroll_down();
    void onBarSwipe(int dx, int dy);
    // Slides the bar along its axis to the stored offset (`itemsbar_x` or `itemsbar_y`).
    void slideBar(bool alongX, double length, rt::Units units, rt::Ease ease = rt::Ease::Linear);
    // Lets the display's taps through again, once a button's slide ends.
    void unlock_stage();
    // A scroll button's slide holds every tap until the bar stops, whichever slide ends it.
    bool barHoldsTaps = false;

private:
    ItemMc** field(const std::string& id);
    void scrollBarBy(bool alongX, int by);
    void putMarks(rt::Point at, bool slide);
    // The items that wait to slide up behind a gap, and the timer that ends the pause.
    std::vector<std::string> closingUp_;
    uint64_t closeUpTimer_ = 0;
    const Layout* layout_;
    ItemsBar** place_ = nullptr;  // the shell's place for the bar, while this bar lives
    bool shownOnce_ = false;
};

}  // namespace inventory
