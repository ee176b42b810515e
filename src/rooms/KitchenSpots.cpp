#include "rooms/KitchenSpots.h"

#include <string>

#include "rooms/ViewClip.h"
#include "rooms/r21.h"
#include "runtime/Clip.h"

namespace rooms {

namespace {
void stopOn(ViewClip& view, const char* instance, int frame) {
    if (auto* clip = view.obj<rt::Clip>(instance)) clip->gotoAndStop(frame);
}
}  // namespace

void KitchenSpots::showPipeKitten(ViewClip& view) {
    const bool gone = view.used("milk");
    stopOn(view, "pipecat", gone ? 2 : 1);
    view.showIf("shake_pipecat", !gone);
}

void KitchenSpots::showChestCat(ViewClip& view) {
    const bool fed = view.used("sengfish");
    stopOn(view, "chestcat", fed ? 2 : 1);
    view.showIf("chestthink", !fed);
}

void KitchenSpots::showSinkTin(ViewClip& view) {
    view.showIf("tong", view.used("milk"));
    view.showIf("shake_tong", view.used("milk"));
    view.showIf("key", !view.found("keystar"));
    view.showIf("keyarea", view.used("milk") && !view.found("keystar"));
}

void KitchenSpots::showPantry(ViewClip& view) {
    view.showIf("milk", !view.found("milk"));
    for (const r21::Dish& dish : r21::dishes) {
        const bool cooked = view.run.*dish.cooked;
        for (const char* ingredient : dish.ingredients)
            view.showIf(std::string("sc_") + ingredient, !cooked && view.used(ingredient));
        view.showIf(dish.id, cooked && !view.found(dish.id));
    }
    showPanPlaces(view);
}

std::vector<std::string> KitchenSpots::inThePan(const ViewClip& view) {
    std::vector<std::string> lying;
    for (const r21::Dish& dish : r21::dishes) {
        if (view.run.*dish.cooked) continue;
        for (const char* ingredient : dish.ingredients)
            if (view.used(ingredient)) lying.emplace_back(ingredient);
    }
    return lying;
}

void KitchenSpots::showPanPlaces(ViewClip& view) {
    const std::vector<std::string> lying = inThePan(view);
    for (size_t k = 0; k < 2; ++k)
        if (auto* place = view.obj<rt::Clip>("panplace" + std::to_string(k + 1)))
            place->gotoAndStop(k < lying.size() ? lying[k] : "empty");
}

}  // namespace rooms
