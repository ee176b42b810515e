#include "rooms/r2_catmv.h"

#include "rooms/KitchenSpots.h"
#include "rooms/r21.h"

namespace rooms {

r2_catmv::r2_catmv(const rt::ClipInit& init) : ViewClip(init) {
    onFrame(1, [this] { stop(); });
    onFrame(5, [this] { cookingTakesEffect(); });
    onFrame(65, [this] { dishComesOut(); });
}

// A dish cooks only if every one of its ingredients lies in the pan now: one taken back while the
// cat began leaves its partner waiting, uncooked, and the cat goes back to rest.
void r2_catmv::cookingTakesEffect() {
    auto* pantry = view<ViewClip>("r21");
    bool cooking = false;
    for (const r21::Dish& dish : r21::dishes) {
        if (run.*dish.cooked) continue;
        bool all = true;
        for (const char* ingredient : dish.ingredients) all = all && used(ingredient);
        if (!all) continue;
        if (pantry)
            for (const char* ingredient : dish.ingredients) pantry->hide(std::string("sc_") + ingredient);
        run.*dish.cooked = true;
        cooking = true;
    }
    if (cooking && pantry) KitchenSpots::showPanPlaces(*pantry);
    if (!cooking) gotoAndStop(1);
}

void r2_catmv::dishComesOut() {
    auto* pantry = view<ViewClip>("r21");
    if (!pantry) return;
    for (const r21::Dish& dish : r21::dishes)
        if (run.*dish.cooked && !found(dish.id)) pantry->show(dish.id);
}

}  // namespace rooms
