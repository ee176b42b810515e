#include "shell/ad_blockshow.h"

#include "runtime/Stage.h"

namespace shell {

ad_blockshow::ad_blockshow(const rt::ClipInit& init) : rt::Clip(init) {
    buttonMode = true;
    tapChildren = false;
    gotoAndStop(cur_i);
    // The timer runs for as long as the button lives; the level screen's end takes both away.
    if (rt::Stage* s = rt::Stage::currentOrNull()) s->setInterval(kStepMs, [this] { step(); }, life());
}

void ad_blockshow::step() {
    cur_i = cur_i >= kPictures ? 1 : cur_i + 1;
    gotoAndStop(cur_i);
}

}  // namespace shell
