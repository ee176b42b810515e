/*
 * Scripts the star's frames and reaches the continue button through the parent panel, looking it
 * up afresh each time. Frame 1 hides the button, and frame 31 counts the star and shows it.
 */
#include "shell/yunmv2.h"

#include "shell/MainGame.h"

namespace shell {

yunmv2::yunmv2(const rt::ClipInit& init) : rt::Clip(init) {
    addFrameScript(1, [this] {
        stop();
        if (auto* b = continueButton()) b->visible = false;
    });
    addFrameScript(31, [this] {
        if (MainGame::instance) MainGame::instance->star_i += 1;
        if (auto* b = continueButton()) {
            b->tapEnabled = true;
            b->visible = true;
        }
    });
    addFrameScript(50, [this] { stop(); });
}

rt::DisplayObject* yunmv2::continueButton() const { return parent() ? parent()->child("btn_continue") : nullptr; }

}  // namespace shell
