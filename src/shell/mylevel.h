#pragma once
// The level panel: three frames. Frame 1 shows the earned stars (`star1` to `star5`, lit at once
// for the first `star_i`) and holds the continue button, which sends the panel to frame 2.

#include "runtime/Clip.h"

namespace shell {

class mylevel : public rt::Clip {
public:
    explicit mylevel(const rt::ClipInit& init);
    void onFrame1();
};

}  // namespace shell
