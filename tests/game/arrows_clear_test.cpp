// The scene's down arrow sits over the bottom middle of every close-up: the cats and clues a
// close-up shows lie clear of it, in the phone's layout and in the tablet's.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "HouseFixture.h"
#include "scene/GameScene1.h"

namespace gametest {
namespace {

struct Clear {
    const char* room;
    const char* instance;  // a path of instance names inside the room's view
    const char* what;
};
// What lies nearest the arrow: the cat peeking up under the portrait, the Siamese cat with its
// bundle of arrows in front of the sideboard.
const std::vector<Clear> kClear = {
    {"r11", "cat", "the dorayaki cat under the portrait"},
    {"r110", "siamese", "the Siamese cat and its arrows"},
};

struct ArrowsClear : HouseFixture, ::testing::WithParamInterface<std::pair<int, int>> {
    void SetUp() override { startHouse(GetParam().first, GetParam().second); }
    // An object's box in the room's design pixels, cut to the room.
    rt::Rect inRoom(const rt::DisplayObject& o) {
        const rt::Rect b = o.bounds();
        const rt::Point a = view()->globalToLocal(o.localToGlobal({b.x, b.y}));
        const rt::Point z = view()->globalToLocal(o.localToGlobal({b.x + b.width, b.y + b.height}));
        const double x0 = std::max(0.0, std::min(a.x, z.x)), y0 = std::max(0.0, std::min(a.y, z.y));
        const double x1 = std::min(1024.0, std::max(a.x, z.x)), y1 = std::min(520.0, std::max(a.y, z.y));
        return {x0, y0, std::max(0.0, x1 - x0), std::max(0.0, y1 - y0)};
    }
    static bool overlap(const rt::Rect& a, const rt::Rect& b) {
        return std::min(a.x + a.width, b.x + b.width) > std::max(a.x, b.x) &&
               std::min(a.y + a.height, b.y + b.height) > std::max(a.y, b.y);
    }
};

TEST_P(ArrowsClear, NothingOfNoteLiesUnderTheDownArrow) {
    for (const Clear& c : kClear) {
        SCOPED_TRACE(c.what);
        goTo(c.room);
        auto* arrow = scene()->child("a_down");
        ASSERT_TRUE(arrow && arrow->visible);
        rt::DisplayObject* object = in(c.instance);
        ASSERT_TRUE(object) << c.what << " is shown in " << c.room << " at the start";
        EXPECT_FALSE(overlap(inRoom(*object), inRoom(*arrow))) << c.what << " in " << c.room;
    }
}

INSTANTIATE_TEST_SUITE_P(BothLayouts, ArrowsClear, ::testing::Values(std::pair{1136, 640}, std::pair{1024, 768}),
                         [](const auto& p) { return std::to_string(p.param.first) + "x" + std::to_string(p.param.second); });

}  // namespace
}  // namespace gametest
