#pragma once
// One star of the level panel: frame 1 unlit, 2 to 49 its light coming on, 50 lit. Played
// through frame 31 it earns a star (`star_i` + 1) and reveals the panel's continue button; sent
// straight to frame 50 it only shows lit.

#include "runtime/Clip.h"

namespace shell {

class yunmv2 : public rt::Clip {
public:
    explicit yunmv2(const rt::ClipInit& init);

private:
    rt::DisplayObject* continueButton() const;
};

}  // namespace shell
