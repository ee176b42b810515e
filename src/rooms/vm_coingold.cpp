#include "rooms/vm_coingold.h"

#include "inventory/ItemsBar.h"

namespace rooms {

vm_coingold::vm_coingold(const rt::ClipInit& init) : ViewClip(init) { onTap("area1", [this] { join(); }); }

void vm_coingold::join() {
    if (!selected("yuanbao")) {
        say("lang51");
        return;
    }
    auto* coins = item("coinsgold");
    auto* pile = obj("area1");
    auto* picture = dynamic_cast<rt::Clip*>(parent());
    if (!house || !coins || !pile) return;
    use("yuanbao", "lang50", "");
    // The ingot's gap has closed up by now, so the coins leave from their new slot and their own
    // gap closes up in the same way.
    house->spend(*coins);
    // The joined item flies from the pile while the pile is still on the display; the viewer's
    // turn to the joined picture then drops this clip with the coins' frame.
    pickup(*pile, "coinok", "");
    if (picture) picture->gotoAndStop("coinok");
}

}  // namespace rooms
