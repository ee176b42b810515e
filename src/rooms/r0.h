#pragma once
// The cats' hall, the first view of every run. The player comes back here to see who has been
// fed: every cat the player feeds turns up at its own place (the fan blade, a shelf cushion, a
// bed) with a keepsake of its own, and every food given stands on its dish on the table, as the
// table's close-up shows it, so the hall fills up as the house gives way. At the start of a run
// the places stand empty but for the cat on the fan, which waits there hungry (`fancat`) as its
// close-up shows it, under the blade's tip the golden key (`keyhang`). Once the key has dropped
// it lies in the pan on the table (`endkeycat`) until it is taken. A tap on a guest, its
// keepsake or a water bowl only rattles it (`shake_cat4` over `cat4`), while it is there. The fan (t_r0_1) and the feeding
// table (t_r0_2) are the scene's hotspots. The two doorways lead out: `back_r1` to wall 1 and
// `back_r4` to wall 4; at the start of a run they are the only way out, as no arrow shows. The
// hall shows no message.

#include <string>
#include <vector>

#include "rooms/ViewClip.h"

namespace rooms {

class r0 : public ViewClip {
public:
    explicit r0(const rt::ClipInit& init);
    void init() override;

    // Who shows in the hall once the item has been given, and with what.
    struct Guest {
        std::string item;
        std::vector<std::string> clips;
    };
    static const std::vector<Guest>& guests();

    // "wait": the hall as the player left the house, every guest whose item has not been
    // given yet hidden. The view is made afresh on every showing, so nothing is shown again.
    std::string state;

private:
    void wait();
};

}  // namespace rooms
