/*
 * Turns spent ingredients into dishes in two steps of one animation, each walking the whole dish
 * table.
 */
#include "rooms/r2_catmv.h"

#include "rooms/r21.h"
#include "shell/MainGame.h"

namespace rooms {

r2_catmv::r2_catmv(const rt::ClipInit& init) : ViewClip(init) {
    onFrame(1, [this] { stop(); });
    onFrame(5, [this] { cookingTakesEffect(); });
    onFrame(65, [this] { dishComesOut(); });
}

void r2_catmv::cookingTakesEffect() {
    if (!_r) return;
    auto* pantry = view<ViewClip>("r21");
    for (const r21::Dish& dish : r21::dishes) {
        if (!used(dish.tested)) continue;
        // Only the pictures need the pantry view; the flag below is set without it.
        if (pantry)
            for (const char* ingredient : dish.ingredients) pantry->hide(std::string("sc_") + ingredient);
        _r->*dish.cooked = true;
    }
}

void r2_catmv::dishComesOut() {
    auto* pantry = view<ViewClip>("r21");
    if (!pantry) return;
    // A dish already picked up is found, so it does not reappear.
    for (const r21::Dish& dish : r21::dishes)
        if (used(dish.tested) && !found(dish.id)) pantry->show(dish.id);
}

}  // namespace rooms
