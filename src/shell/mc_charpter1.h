#pragma once
// The chapter number: one frame per level, showing `frame_i`.

#include "runtime/Clip.h"

namespace shell {

class mc_charpter1 : public rt::Clip {
public:
    explicit mc_charpter1(const rt::ClipInit& init);
};

}  // namespace shell
