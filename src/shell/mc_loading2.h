#pragma once
// The level panel's closing animation: on its frame 30 it puts the panel away (hidden, back on
// its frame 1, the continue button hidden).

#include "runtime/Clip.h"

namespace shell {

class mc_loading2 : public rt::Clip {
public:
    explicit mc_loading2(const rt::ClipInit& init);
};

}  // namespace shell
