#pragma once
// The language switch: three frames, 1 simplified Chinese, 2 traditional Chinese, 3 English. It
// starts on the language the message table holds (before any is applied, the system's) without
// applying anything; each tap on its area steps to the next language and applies it.

#include "runtime/Clip.h"

namespace text {

class mc_changelang : public rt::Clip {
public:
    explicit mc_changelang(const rt::ClipInit& init);
    int cur_i = 3;
    void step();
};

}  // namespace text
