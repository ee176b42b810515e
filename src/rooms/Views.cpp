// Every class of the house's artwork, by the class name its symbol carries. One line each.
#include "rooms/Views.h"

#include "runtime/ClassRegistry.h"

// --- The hall and wall 4 ---
#include "rooms/r0.h"
// --- Wall 1 ---
// --- Wall 2, the kitchen: the pantry and the pan ---
// --- Wall 2, the kitchen: the blackboard, the pipe, the sink, the chest, the cabinet ---
// --- Wall 3 ---
// --- The locks ---

namespace rooms {

void registerViews() {
    auto& r = rt::ClassRegistry::global();
    // --- The hall and wall 4 ---
    r.bind<r0>("r0");
    // --- Wall 1 ---
    // --- Wall 2, the kitchen: the pantry and the pan ---
    // --- Wall 2, the kitchen: the blackboard, the pipe, the sink, the chest, the cabinet ---
    // --- Wall 3 ---
    // --- The locks ---
}

}  // namespace rooms
