#include "rooms/rd.h"

namespace rooms {

FoodPlace::FoodPlace(const rt::ClipInit& init, std::string item) : ViewClip(init), food(std::move(item)) {
    // The neighbouring places at the edges show their foods as the table does; this place's own
    // food is drawn close up, on frame 2.
    showTableFoods(*this, food);
    restoredOnceUsed(food, 2);
}

void showTableFoods(ViewClip& view, const std::string& except) {
    auto* table = view.obj("table");
    if (!table) return;
    for (const char* f : foodPlaces)
        if (auto* dish = table->find(f)) dish->visible = f != except && view.used(f);
}

}  // namespace rooms
