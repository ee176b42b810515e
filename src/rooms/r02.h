#pragma once
// The hall's feeding table, close up: eight food places around the brass pan. Every food the
// player has given to a cat stands on its own dish (the foods named by their item ids), and once
// the golden key has fallen from the fan it lies in the pan (`endkeycat`) until the player takes
// it there (view r0pan). Nothing here answers a tap of its own: the pan (t_r0pan) and the dishes
// (t_rd_1 ... t_rd_8) are the scene's hotspots. It shows no message.

#include <array>

#include "rooms/ViewClip.h"

namespace rooms {

class r02 : public ViewClip {
public:
    explicit r02(const rt::ClipInit& init);

    static constexpr std::array<const char*, 8> foods = {"birdok", "cookie", "yimian2", "coinok",
                                                         "tonluo", "zaji",   "milk",    "sengfish"};
};

}  // namespace rooms
