#pragma once
// The eight food places of the hall's feeding table, close up (views rd_1 ... rd_8): each dish
// stands empty on frame 1 until its food has been given to a cat somewhere in the house, and
// from then on shows the food on frame 2. The neighbouring places at the edges of the picture show
// their foods too, as the whole table does. The player only looks; a tap on a food only rattles
// it, and no message shows.

#include <array>
#include <string>

#include "rooms/ViewClip.h"

namespace rooms {

// The food of each place, rd1 first.
inline constexpr std::array<const char*, 8> foodPlaces = {"zaji",   "milk",    "sengfish", "birdok",
                                                          "cookie", "yimian2", "coinok",   "tonluo"};

// Shows, inside the view's `table` (the table's foods drawn at the view's size), each food that
// has been given, but for `except`.
void showTableFoods(ViewClip& view, const std::string& except = "");

class FoodPlace : public ViewClip {
public:
    FoodPlace(const rt::ClipInit& init, std::string item);
    const std::string food;
};

template <int N>
class rd : public FoodPlace {
    static_assert(N >= 1 && N <= static_cast<int>(foodPlaces.size()));

public:
    explicit rd(const rt::ClipInit& init) : FoodPlace(init, foodPlaces[N - 1]) {}
};

using rd1 = rd<1>;
using rd2 = rd<2>;
using rd3 = rd<3>;
using rd4 = rd<4>;
using rd5 = rd<5>;
using rd6 = rd<6>;
using rd7 = rd<7>;
using rd8 = rd<8>;

}  // namespace rooms
