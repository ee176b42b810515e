#pragma once
// A level's stored score and time on its thumbnail. The level is the number in the parent's name
// after its first letter (`t1` is level 1); a level with no stored run, or a number outside 0 to
// 10, hides the thumbnail.

#include <string>

#include "runtime/Clip.h"

namespace shell {

class levelthumb_fen : public rt::Clip {
public:
    explicit levelthumb_fen(const rt::ClipInit& init);
    // The level number a parent's name carries: "t1" gives 1, a name with no number 0.
    static int levelOf(const std::string& parentName);
    // 125 seconds: 2 ' 5 " with a space after each part.
    static std::string timeText(int64_t seconds);
    void show();
};

}  // namespace shell
