// The game drawn only where it changed looks exactly as if every frame were drawn whole. The
// shortest road out of the house is played with real taps on the real artwork; after every few
// frames, the picture the headless window holds (built up from the changed areas only) is
// compared pixel for pixel with the stage drawn whole by a second renderer. The road has room
// fades, pickups with their sparkle trail, dials turning and the bar filling up.

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <sstream>

#include "app/Headless.h"
#include "app/Walkthrough.h"
#include "runtime/Renderer.h"
#include "text/Langs.h"

namespace {

struct DrawnInPart : ::testing::TestWithParam<std::pair<int, int>> {};

TEST_P(DrawnInPart, LooksLikeDrawnWholeAllTheWayOut) {
    text::Langs::init_texts();
    app::Options options;
    options.headless = true;
    options.assets = CATHALL_ASSET_DIR;
    options.lang = "en-US";
    std::tie(options.width, options.height) = GetParam();
    app::Headless h(options);
    ASSERT_TRUE(h.start());

    rt::Renderer whole;
    whole.dirtyRegions = false;
    whole.background = h.program->renderer.background;
    int frames = 0, compared = 0, midFade = 0, midTrail = 0, mismatches = 0;
    h.program->onDrawn = [&] {
        // Every third frame, and every frame of a fade or a trail, where most can go wrong.
        const rt::DisplayObject* curtain = h.program->stage.find("curtain", true);
        bool trail = false;
        std::function<void(const rt::DisplayObject&)> look = [&](const rt::DisplayObject& o) {
            if (!o.visible) return;
            if (o.className == "Emitter") trail = true;
            for (auto& c : o.children()) look(*c);
        };
        look(h.program->stage);
        if (++frames % 3 != 0 && !curtain && !trail) return;
        whole.render(h.program->stage);
        const platform::Frame shown = h.display.lastFrame();
        const gfx::Surface& expected = *whole.frame();
        ASSERT_TRUE(shown.pixels);
        ASSERT_EQ(shown.width, expected.width());
        ASSERT_EQ(shown.height, expected.height());
        ++compared;
        if (curtain) ++midFade;
        if (trail) ++midTrail;
        int wrong = 0;
        std::ostringstream first;
        const uint8_t* b = expected.pixels();
        for (int y = 0; y < shown.height; ++y) {
            const uint8_t *ra = shown.pixels + static_cast<std::ptrdiff_t>(y) * shown.stride,
                          *rb = b + static_cast<std::ptrdiff_t>(y) * expected.stride();
            if (std::memcmp(ra, rb, static_cast<size_t>(shown.width) * 4) == 0) continue;
            for (int x = 0; x < shown.width; ++x) {
                uint32_t got;
                std::memcpy(&got, ra + x * 4, 4);
                if (got != expected.pixel(x, y) && wrong++ == 0)
                    first << std::hex << got << " instead of " << expected.pixel(x, y) << std::dec << " at " << x << ", "
                          << y;
            }
        }
        // One report a frame, and only the first few frames that go wrong.
        if (wrong && ++mismatches <= 5)
            ADD_FAILURE() << "frame " << frames << " in " << h.dump()["scene"]["curRoom"] << ": " << wrong
                          << " pixels differ, the first " << first.str();
    };
    app::Walkthrough walk(h, CATHALL_ASSET_DIR);
    EXPECT_TRUE(walk.playExitRoad()) << ::testing::PrintToString(walk.failures);
    h.program->onDrawn = nullptr;
    EXPECT_EQ(mismatches, 0);
    EXPECT_GT(compared, 100);
    EXPECT_GT(midFade, 20) << "frames of room fades were compared";
    EXPECT_GT(midTrail, 20) << "frames with a sparkle trail were compared";
}

INSTANTIATE_TEST_SUITE_P(BothLayouts, DrawnInPart,
                         ::testing::Values(std::pair{1136, 640}, std::pair{1024, 768}, std::pair{2048, 1536}),
                         [](const auto& param) {
                             return std::to_string(param.param.first) + "x" + std::to_string(param.param.second);
                         });

}  // namespace
