/*
 * Picks the frame once, at construction; a level outside the clip's frames shows frame 1.
 */
#include "shell/mc_charpter1.h"

#include "shell/MainGame.h"

namespace shell {

mc_charpter1::mc_charpter1(const rt::ClipInit& init) : rt::Clip(init) {
    const int level = MainGame::instance ? MainGame::instance->frame_i : 1;
    gotoAndStop(level >= 1 && level <= totalFrames() ? level : 1);
}

}  // namespace shell
