#include "rooms/r21.h"

#include <string_view>

#include "inventory/ItemsBar.h"
#include "rooms/KitchenSpots.h"
#include "runtime/Stage.h"

namespace rooms {

const std::array<r21::Dish, 5> r21::dishes = {{
    {"tonluo", {"mianfen", "fengmi"}, &PuzzleState::tonluo_ok, "mianfen"},
    {"sengfish", {"fish", "caidao"}, &PuzzleState::sengfish_ok, "fish"},
    {"zaji", {"meathe", "oilyou"}, &PuzzleState::zaji_ok, "oilyou"},
    {"yimian2", {"yimian", "tomato"}, &PuzzleState::yimian_ok, "yimian"},
    {"birdok", {"bird"}, &PuzzleState::bird_ok, "bird"},
}};

const std::array<const char*, 9> r21::sc = {"mianfen", "fengmi", "bird",   "caidao", "fish",
                                            "meathe",  "oilyou", "yimian", "tomato"};
const std::array<const char*, 9> r21::sc2 = {"fengmi", "mianfen", "bird",   "fish",  "caidao",
                                             "oilyou", "meathe",  "tomato", "yimian"};

r21::r21(const rt::ClipInit& init) : ViewClip(init) {
    onFrame(1, [this] { closed(); });
    onFrame(2, [this] { opened(); });

    onTap("area1", [this] {
        if (run.r21_op) {
            gotoAndStop(2);
        } else {
            show("pwd");
        }
    });
    pickupOn("milk", "milk", "lang7");
    // The whole pan takes the ingredient: its lip and body (`areapan`, drawn over what lies in
    // the pan) and its bowl, handle and stove top (`panbowl`, under it). What lies in the pan
    // answers for itself.
    onTap("areapan", [this] { tapPan(); });
    onTap("panbowl", [this] { tapPan(); });
    for (const char* ingredient : sc) onTap(std::string("sc_") + ingredient, [this, ingredient] { takeBack(ingredient); });
    for (const Dish& dish : dishes) {
        // A cooked dish comes out of the pan like any find, only without a message.
        pickupOn(dish.id, dish.id, "", [this, id = dish.id] {
            if (found(id)) run.r21_putitem = false;
        });
    }
}

void r21::resumed() {
    if (run.r21_op && currentFrame() == 1) gotoAndStop(2);
}

void r21::closed() {
    // The glazed doors show the inside as it stands.
    opened();
    hide("pwd");
    if (run.r21_op) hide("biglock");
}

// The pan shows what lies in it: the ingredients spent into it while their dish is not cooked,
// and a cooked dish until it has been taken.
void r21::opened() {
    hideFound("milk");
    for (const Dish& dish : dishes) {
        const bool cooked = run.*dish.cooked;
        for (const char* ingredient : dish.ingredients)
            showIf(std::string("sc_") + ingredient, !cooked && used(ingredient));
        showIf(dish.id, cooked && !found(dish.id));
    }
    KitchenSpots::showPanPlaces(*this);
}

// What the pan does with a tap is decided once, from whether it held anything when the tap came
// and which ingredient, if any, was selected.
void r21::tapPan() {
    const bool occupied = run.r21_putitem;
    size_t at = sc.size();
    for (size_t k = 0; k < sc.size(); ++k)
        if (selected(sc[k])) at = k;
    const bool ingredient = at < sc.size();

    if (!occupied) {
        if (!ingredient) return;  // an empty pan takes nothing else
        putIn(sc[at]);
        // An ingredient that is its own partner, the bird, needs nothing more.
        if (std::string_view(sc2[at]) == sc[at]) cook();
        return;
    }
    if (!ingredient) {
        say("lang40");
        return;
    }
    if (used(sc2[at])) {
        putIn(sc[at]);
        cook();
        return;
    }
    // The pan holds something this ingredient does not go with: the cat shakes its head and the
    // ingredient stays selected in the bar.
    refuse(sc[at]);
}

// The refusing cat, and on the recipe slate the ingredient crossed out on the place it would have
// taken, beside what waits in the pan, while the cat shakes its head.
void r21::refuse(const std::string& ingredient) {
    if (auto* no = obj<rt::Clip>("catsayno")) no->gotoAndPlay(2);
    say("lang42");
    KitchenSpots::showPanPlaces(*this);
    const size_t lying = KitchenSpots::inThePan(*this).size();
    if (auto* place = obj<rt::Clip>(lying == 0 ? "panplace1" : "panplace2")) place->gotoAndStop("no_" + ingredient);
    if (rt::Stage* s = rt::Stage::currentOrNull()) {
        if (refusal_) s->clearTimer(refusal_);
        refusal_ = s->setTimeout(kRefusalMs, [this] {
            refusal_ = 0;
            KitchenSpots::showPanPlaces(*this);
        }, life());
    }
}

void r21::putIn(const std::string& ingredient) {
    if (auto* it = item(ingredient)) house->spend(*it);
    run.r21_putitem = true;
    show("sc_" + ingredient);
    KitchenSpots::showPanPlaces(*this);
}

void r21::cook() {
    if (auto* cat = obj<rt::Clip>("catmv")) cat->gotoAndPlay(2);
}

// A waiting ingredient goes back into the bar. It was found before it went into the pan, so it
// earns no award a second time (or a pan could be filled and emptied for points). The pan counts
// as empty again unless the partner still lies in it: taken back while the cook cat begins, the
// other ingredient of the pair stays and waits.
void r21::takeBack(const std::string& ingredient) {
    auto* picture = obj("sc_" + ingredient);
    auto* it = item(ingredient);
    if (!picture || !it || !house) return;
    it->record->finds = 1;
    house->intoBar(*picture, *it);
    if (it->record->finds != 1) {
        // The bar is full: it stays in the pan, and stays found.
        it->record->finds = 1;
        return;
    }
    it->record->puton = false;
    run.r21_putitem = holdsAnything();
    KitchenSpots::showPanPlaces(*this);
}

bool r21::holdsAnything() const {
    for (const Dish& dish : dishes) {
        if (run.*dish.cooked) {
            if (!found(dish.id)) return true;
            continue;
        }
        for (const char* ingredient : dish.ingredients)
            if (used(ingredient)) return true;
    }
    return false;
}

}  // namespace rooms
