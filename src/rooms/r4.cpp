#include "rooms/r4.h"

#include "rooms/r41.h"
#include "runtime/TextField.h"

namespace rooms {

r4::r4(const rt::ClipInit& init) : ViewClip(init) {
    const bool kittyFed = used("cookie");
    showIf("kitty", !kittyFed);
    showIf("pwdtt", kittyFed);
    if (auto* slate = obj<rt::TextField>("pwdtt"); slate && kittyFed) slate->text = r41::code(run);

    const bool hunting = used("arrow") && !run.r3_catsj;
    showIf("jcat", !used("birdok") && !hunting);
    if (auto* hunter = obj<rt::Clip>("jcat")) hunter->gotoAndStop(used("arrow") ? "ready" : "sad");
}

}  // namespace rooms
