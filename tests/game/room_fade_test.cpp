// The room fade's curtain taken from the frame last shown: the device pixels under the scene's
// area, laid back one to one on the pixels they came from, so that the fade's first frame is
// the last frame exactly, whatever the size of the surface; and the scene drawn at its own size
// where no frame can serve.

#include <algorithm>
#include <cmath>
#include <vector>
#include <memory>
#include <string>

#include "GameFixture.h"
#include "runtime/Bitmap.h"
#include "runtime/Stage.h"

namespace {

using gametest::GameFixture;

// The scene's 1024 x 520 area on the surface, on whole pixels.
gfx::IntRect deviceArea(const rt::DisplayObject& scene) {
    const rt::Rect r = scene.globalMatrix().apply(rt::Rect{0, 0, 1024, 520});
    const int l = static_cast<int>(std::lround(r.x)), t = static_cast<int>(std::lround(r.y));
    return {l, t, static_cast<int>(std::lround(r.right())) - l, static_cast<int>(std::lround(r.bottom())) - t};
}

std::unique_ptr<gfx::Surface> copyOf(const gfx::Surface& s) {
    auto c = gfx::Surface::create(s.width(), s.height());
    c->copyFrom(s, {0, 0, s.width(), s.height()});
    return c;
}

// Pixels of `area` (clipped to `a`) where `a` and `b`, offset by (bx, by), differ, leaving out
// those inside `skip`; the first one and the box of them all described in `first`.
int differences(const gfx::Surface& a, const gfx::Surface& b, const gfx::IntRect& area, int bx, int by,
                std::string& first, const std::vector<gfx::IntRect>& skip = {}) {
    int wrong = 0;
    gfx::IntRect box;
    const gfx::IntRect in = area.intersected({0, 0, a.width(), a.height()});
    for (int y = in.y; y < in.bottom(); ++y)
        for (int x = in.x; x < in.right(); ++x) {
            if (a.pixel(x, y) == b.pixel(x + bx, y + by)) continue;
            if (std::any_of(skip.begin(), skip.end(), [&](const gfx::IntRect& r) { return !r.intersected({x, y, 1, 1}).empty(); }))
                continue;
            if (wrong++ == 0) first = std::to_string(x) + "," + std::to_string(y);
            box = box.united({x, y, 1, 1});
        }
    if (wrong)
        first += ", all in " + std::to_string(box.x) + "," + std::to_string(box.y) + " " + std::to_string(box.width) +
                 "x" + std::to_string(box.height);
    return wrong;
}

// Where the objects stacked above `o` (at every level up to the stage) are drawn, a little
// widened: the score and the clock change there on their own.
std::vector<gfx::IntRect> above(const rt::DisplayObject& o) {
    std::vector<gfx::IntRect> boxes;
    for (const rt::DisplayObject* at = &o; at->parent(); at = at->parent()) {
        const auto& siblings = at->parent()->children();
        bool after = false;
        for (const auto& c : siblings) {
            if (after && c->visible) {
                const rt::Rect r = c->globalMatrix().apply(c->bounds());
                if (r.empty()) continue;
                const int l = static_cast<int>(std::floor(r.x)) - 2, t = static_cast<int>(std::floor(r.y)) - 2;
                boxes.push_back({l, t, static_cast<int>(std::ceil(r.right())) + 2 - l, static_cast<int>(std::ceil(r.bottom())) + 2 - t});
            }
            if (c.get() == at) after = true;
        }
    }
    return boxes;
}

struct RoomFade : GameFixture, ::testing::WithParamInterface<std::pair<int, int>> {
    rt::Stage& stage() { return h->program->stage; }
};

TEST_P(RoomFade, TheCurtainIsTheLastFrameOnTheSameDevicePixels) {
    const auto [width, height] = GetParam();
    startGame(width, height);
    toLevel();
    run("tap back_r1\nwait 9\n");
    auto* s = scene();
    ASSERT_NE(stage().shownFrame, nullptr) << "every tick is drawn";
    const auto before = copyOf(*stage().shownFrame);

    run("tap t_r12\n");
    ASSERT_TRUE(s->fading());
    const gfx::IntRect area = deviceArea(*s);
    const double scale = s->globalMatrix().a;
    ASSERT_EQ(s->curtain->bitmapData, s->curtainData);
    EXPECT_EQ(s->curtainData->width(), area.width) << "device pixels, not the 1024 of the scene";
    EXPECT_EQ(s->curtainData->height(), area.height);
    EXPECT_NEAR(area.width, 1024 * scale, 1);

    // Drawn one to one: the curtain's global matrix is a whole-pixel move at scale 1.
    const rt::Matrix g = s->curtain->globalMatrix();
    EXPECT_NEAR(g.a, 1, 1e-9);
    EXPECT_NEAR(g.d, 1, 1e-9);
    EXPECT_EQ(g.b, 0);
    EXPECT_EQ(g.c, 0);
    EXPECT_NEAR(g.tx, area.x, 1e-6);
    EXPECT_NEAR(g.ty, area.y, 1e-6);
    EXPECT_FALSE(s->curtain->smoothing);

    std::string first;
    EXPECT_EQ(differences(*before, s->curtainData->surface(), area, -area.x, -area.y, first), 0)
        << "the curtain's pixels are the frame's, the first wrong at " << first;

    // Under full alpha the fade's first frame shows exactly what the last one did.
    h->program->draw();
    EXPECT_EQ(s->curtain->alpha, 1);
    // An edge of the scene that falls inside a pixel is blended with what lies beside it; the
    // curtain is whole pixels, so those rows and columns are left out.
    const gfx::IntRect inner{area.x + 1, area.y + 1, area.width - 2, area.height - 2};
    EXPECT_EQ(differences(*before, *stage().shownFrame, inner, 0, 0, first, above(*s)), 0)
        << "the first frame of the fade differs from the last frame at " << first;
}

TEST_P(RoomFade, AChangeOfRoomMidFadeStartsFromTheFadeAsItIsShown) {
    const auto [width, height] = GetParam();
    startGame(width, height);
    toLevel();
    run("tap back_r1\nwait 9\ntap t_r12\nwait 3\n");
    auto* s = scene();
    ASSERT_TRUE(s->fading());
    ASSERT_GT(s->curtain->alpha, 0.1);
    ASSERT_LT(s->curtain->alpha, 0.9) << "halfway";
    const auto halfway = copyOf(*stage().shownFrame);

    s->loadRoom("r1", "down");
    const gfx::IntRect area = deviceArea(*s);
    std::string first;
    EXPECT_EQ(differences(*halfway, s->curtainData->surface(), area, -area.x, -area.y, first), 0)
        << "the curtain holds the half-faded frame, the first wrong at " << first;
    EXPECT_EQ(s->curtain->alpha, 1);
    EXPECT_EQ(s->curtain->parent(), s);
    EXPECT_EQ(s->children().back().get(), s->curtain.get()) << "above the new room";
    // The whole eight ticks again from there.
    run("wait 8\n");
    EXPECT_TRUE(s->fading());
    EXPECT_NEAR(s->curtain->alpha, 0, 1e-12);
    run("wait 1\n");
    EXPECT_FALSE(s->fading());
    EXPECT_EQ(s->curRoom, "r1");
}

TEST_P(RoomFade, WithTheRedrawOutlinesOnTheCurtainIsTheStageAsDrawn) {
    // The outlines are on the picture shown only: a fade must not carry them into the next room.
    const auto [width, height] = GetParam();
    startGame(width, height);
    h->program->renderer.showRedraw = true;
    toLevel();
    run("tap back_r1\nwait 9\n");
    const auto drawn = copyOf(*h->program->renderer.drawnFrame());
    run("tap t_r12\n");
    auto* s = scene();
    ASSERT_TRUE(s->fading());
    const gfx::IntRect area = deviceArea(*s);
    std::string first;
    EXPECT_EQ(differences(*drawn, s->curtainData->surface(), area, -area.x, -area.y, first), 0)
        << "the curtain's pixels are the drawn frame's, the first wrong at " << first;
    EXPECT_NE(differences(*h->program->renderer.frame(), *drawn, area, 0, 0, first), 0)
        << "the shown picture does carry outlines";
}

INSTANTIATE_TEST_SUITE_P(Surfaces, RoomFade,
                         ::testing::Values(std::pair{1136, 640}, std::pair{2048, 1536}, std::pair{1500, 1000}),
                         [](const auto& param) {
                             return std::to_string(param.param.first) + "x" + std::to_string(param.param.second);
                         });

struct RoomFadeDrawn : GameFixture {};

TEST_F(RoomFadeDrawn, WithoutAFrameToTakeTheSceneIsDrawnAtItsOwnSize) {
    // Before anything was shown, and with the scene turned (its area then covers no rectangle
    // of whole device pixels), the curtain is the scene drawn at 1024 x 520 and scaled with it.
    struct Case {
        const char* what;
        bool dropFrame;
        double rotation;
    };
    for (const Case& c : {Case{"no frame shown yet", true, 0}, Case{"the scene turned", false, 90}}) {
        SCOPED_TRACE(c.what);
        startGame(2048, 1536);
        toLevel();
        run("tap back_r1\nwait 9\n");
        auto* s = scene();
        if (c.dropFrame) h->program->stage.shownFrame = nullptr;
        s->rotation = c.rotation;
        s->loadRoom("r12", "in");
        ASSERT_TRUE(s->fading());
        EXPECT_EQ(s->curtainData->width(), 1024);
        EXPECT_EQ(s->curtainData->height(), 520);
        EXPECT_EQ(s->curtain->scaleX, 1);
        EXPECT_EQ(s->curtain->x, 0);
        EXPECT_TRUE(s->curtain->smoothing);
        EXPECT_EQ(s->curtainData->getPixel32(500, 300) >> 24, 0xFFu) << "the wall drawn into it";
        run("wait 9\n");
        EXPECT_FALSE(s->fading());
        TearDown();
    }
}

}  // namespace
