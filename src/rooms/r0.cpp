#include "rooms/r0.h"

#include "scene/GameScene1.h"

namespace rooms {

const std::vector<r0::Guest>& r0::guests() {
    static const std::vector<Guest> table = {
        {"cookie", {"kitty0", "cat5"}},           // the kitty of wall 4 and its name tag
        {"birdok", {"jcat0", "cat4", "birdok"}},  // the hunter cat, its target and the roasted bird
        {"zaji", {"xingcat0", "cat1", "zaji"}},   // the cat on the fan, its star and the fried chicken
        {"tonluo", {"tonluo", "cat8"}},           // the dorayaki cat of wall 1
        {"coinok", {"coinok", "cat7"}},           // the money cat of wall 3
        {"milk", {"milk", "cat2"}},               // the kitten from the kitchen's pipe
        {"sengfish", {"sengfish", "cat3"}},       // the sashimi cat of the kitchen
    };
    return table;
}

r0::r0(const rt::ClipInit& init) : ViewClip(init) {}

void r0::init() {
    wait();
    // The doorways are no arrows: the wall fades in with its own arrows, and the hall's entry
    // leaves the back stack (it is there when the hall was entered from a wall).
    for (const char* wall : {"r1", "r4"})
        onTap(std::string("back_") + wall, [this, w = std::string(wall)] {
            if (auto* s = scene()) s->leaveTo(w);
        });
}

void r0::wait() {
    state = "wait";
    for (const auto& g : guests())
        if (!used(g.item))
            for (const auto& clip : g.clips) hide(clip);
}

}  // namespace rooms
