#pragma once
// The cycling more-games button: seven pictures, one every 5000 ms, round and round for as long
// as the level screen stands.

#include "runtime/Clip.h"
#include "runtime/Timers.h"

namespace shell {

class ad_blockshow : public rt::Clip {
public:
    static constexpr int kPictures = 7;
    static constexpr double kStepMs = 5000;
    explicit ad_blockshow(const rt::ClipInit& init);
    int cur_i = 1;
    void step();
};

}  // namespace shell
