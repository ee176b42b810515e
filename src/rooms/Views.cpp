// Every class of the house's artwork, by the class name its symbol carries. One line each; the
// close-ups that need no code of their own are rows of one view (CloseUps.cpp).
#include "rooms/Views.h"

#include "runtime/ClassRegistry.h"

// --- The close-ups told as rows of data ---
#include "rooms/CloseUps.h"

// --- The hall and wall 4 ---
#include "rooms/mv_doordown.h"
#include "rooms/r0.h"
#include "rooms/r01.h"
#include "rooms/r02.h"
#include "rooms/r0pan.h"
#include "rooms/r4.h"
#include "rooms/r41.h"
#include "rooms/r42.h"
#include "rooms/rd.h"
// --- Wall 1 ---
#include "rooms/r1.h"
#include "rooms/r16.h"
// --- Wall 2, the kitchen: the pantry and the pan ---
#include "rooms/r2.h"
#include "rooms/r21.h"
#include "rooms/r2_catmv.h"
// --- Wall 2, the kitchen: the blackboard, the pipe, the sink, the chest, the cabinet ---
#include "rooms/r22.h"
#include "rooms/r22_mv.h"
#include "rooms/r23.h"
#include "rooms/r23_ca.h"
#include "rooms/r25.h"
// --- Wall 3 ---
#include "rooms/r3.h"
#include "rooms/r32.h"
#include "rooms/r36.h"
#include "rooms/r3611.h"
#include "rooms/r3_mv.h"
#include "rooms/vm_coingold.h"
// --- The locks, rows of their two kinds ---
#include "rooms/Locks.h"

namespace rooms {

void registerViews() {
    auto& r = rt::ClassRegistry::global();
    // The close-ups that only pick something up or show what has been used, one row each.
    bindCloseUps(r);
    // --- The hall and wall 4 ---
    r.bind<r0>("r0");
    r.bind<r01>("r01");
    r.bind<mv_doordown>("mv_doordown");
    r.bind<r02>("r02");
    r.bind<r0pan>("r0pan");
    r.bind<rd1>("rd1");
    r.bind<rd2>("rd2");
    r.bind<rd3>("rd3");
    r.bind<rd4>("rd4");
    r.bind<rd5>("rd5");
    r.bind<rd6>("rd6");
    r.bind<rd7>("rd7");
    r.bind<rd8>("rd8");
    r.bind<r4>("r4");
    r.bind<r41>("r41");
    r.bind<r42>("r42");
    // --- Wall 1 ---
    r.bind<r1>("r1");
    r.bind<r16>("r16");
    // --- Wall 2, the kitchen: the pantry and the pan ---
    r.bind<r2>("r2");
    r.bind<r21>("r21");
    r.bind<r2_catmv>("r2_catmv");
    // --- Wall 2, the kitchen: the blackboard, the pipe, the sink, the chest, the cabinet ---
    r.bind<r22>("r22");
    r.bind<r22_mv>("r22_mv");
    r.bind<r23>("r23");
    r.bind<r23_ca>("r23_ca");
    r.bind<r25>("r25");
    // --- Wall 3 ---
    r.bind<r3>("r3");
    r.bind<r3_mv>("r3_mv");
    r.bind<r32>("r32");
    r.bind<r36>("r36");
    r.bind<r3611>("r3611");
    r.bind<vm_coingold>("vm_coingold");
    // --- The locks, one row each ---
    bindLocks(r);
}

}  // namespace rooms
