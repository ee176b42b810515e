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
#include "rooms/r21_pwd.h"
#include "rooms/r22_pwd.h"
#include "rooms/r262_pwd.h"
#include "rooms/r26pwd.h"
#include "rooms/r362_pwd.h"
#include "rooms/r367_pwd.h"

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
    r.bind<r21_pwd>("r21_pwd");
    r.bind<r22_pwd>("r22_pwd");
    r.bind<r262_pwd>("r262_pwd");
    r.bind<r26pwd>("r26pwd");
    r.bind<r362_pwd>("r362_pwd");
    r.bind<r367_pwd>("r367_pwd");
}

}  // namespace rooms
