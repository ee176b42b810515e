/*
 * Keeps the shown frame and `cur_i` equal, leaving the choice of language to `Langs`.
 */
#include "text/mc_changelang.h"

#include "shell/MainGame.h"
#include "text/Langs.h"

namespace text {

mc_changelang::mc_changelang(const rt::ClipInit& init) : rt::Clip(init) {
    auto* device = shell::MainGame::device;
    // Any code but zh-CN and zh-TW starts on frame 3.
    cur_i = Langs::changelang_start(device && device->locale ? device->locale->systemLanguage() : "");
    gotoAndStop(cur_i);
    buttonMode = true;
    if (auto* area = child("area1")) {
        area->buttonMode = true;
        area->on(rt::EventType::Tap, [this](rt::Event&) { step(); });
    }
}

// From 3, a tap applies the simplified set and shows frame 1.
void mc_changelang::step() {
    cur_i = Langs::changelang_step(cur_i);
    gotoAndStop(cur_i);
}

}  // namespace text
