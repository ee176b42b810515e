/*
 * Chooses between the empty and the filled dish when frame 1's script runs.
 */
#include "rooms/rd.h"

namespace rooms {

FoodPlace::FoodPlace(const rt::ClipInit& init, std::string item) : ViewClip(init), food(std::move(item)) {
    onFrame(1, [this] {
        if (used(food)) {
            gotoAndStop(2);
        } else {
            stop();
        }
    });
}

}  // namespace rooms
