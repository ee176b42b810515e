#include "rooms/r0.h"

#include "scene/GameScene1.h"
#include "scene/ShakeTaps.h"

namespace rooms {

const std::vector<r0::Guest>& r0::guests() {
    static const std::vector<Guest> table = {
        {"cookie", {"kitty0", "cat5", "cookie"}}, // the kitty of wall 4, its name tag and the doughnut
        {"birdok", {"jcat0", "cat4", "birdok"}},  // the hunter cat, its target and the roasted bird
        {"zaji", {"xingcat0", "cat1", "zaji"}},   // the cat on the fan, its star and the fried chicken
        {"tonluo", {"tonluo", "cat8"}},           // the dorayaki cat of wall 1
        {"coinok", {"coinok", "cat7"}},           // the money cat of wall 3
        {"milk", {"milk", "cat2"}},               // the kitten from the kitchen's pipe
        {"sengfish", {"sengfish", "cat3"}},       // the sashimi cat of the kitchen
        {"yimian2", {"yimian2"}},                 // the spaghetti; its cat stays on wall 1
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
        for (const auto& clip : g.clips) {
            if (!used(g.item)) hide(clip);
            // A guest here has had what it wished for: it dreams of nothing more.
            else if (auto* guest = obj(clip))
                if (auto* wish = guest->find("wish")) wish->visible = false;
        }
    // The cat on the fan waits hungry on its blade, and the golden key hangs under the blade's tip
    // until it drops into the pan on the table, where it lies until it is taken.
    showIf("fancat", !used("zaji"));
    const bool keyDown = run.doorkey_down;
    showIf("keyhang", !keyDown);
    showIf("endkeycat", keyDown && !found("endkeycat"));
    // A bed stands empty until its cat comes, and rattles when tapped; the cat brings its own.
    static const std::pair<const char*, const char*> beds[] = {
        {"bed_purple", "milk"}, {"bed_teal", "sengfish"}, {"bed_yellow", "tonluo"}, {"bed_green", "coinok"}};
    for (const auto& [bed, item] : beds) showIf(bed, !used(item));
    // A guest that is not here has nothing to rattle: its shake area goes with it.
    for (auto& c : children())
        if (scene::ShakeTaps::isShakeArea(c->name))
            if (auto* shaken = obj(scene::ShakeTaps::shaken(c->name))) c->visible = shaken->visible;
    // The wall shelves stay, and rattle only until their cat sits on them.
    showIf("shake_shelf_red", !used("birdok"));
    showIf("shake_shelf_blue", !used("cookie"));
}

}  // namespace rooms
