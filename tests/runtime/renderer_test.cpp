// Drawing the stage: what lands on which pixel through scale and window, and frames in which
// nothing changed are not drawn again.

#include <gtest/gtest.h>

#include <cstring>

#include "StageFixture.h"
#include "runtime/Clip.h"
#include "runtime/Renderer.h"
#include "runtime/Shape.h"

namespace {

uint32_t pixel(const gfx::Surface* s, int x, int y) { return s->pixel(x, y); }

struct RendererTest : StageFixture {
    rt::Renderer renderer;
    std::shared_ptr<rt::Clip> game = std::make_shared<rt::Clip>();
    void SetUp() override {
        stage.surfaceWidth = 200;
        stage.surfaceHeight = 100;
        rt::ShapeSymbol red;
        red.parts.push_back({rt::ShapePart::Kind::Rect, {56, 0, 10, 10}, 0xFF0000FF, std::nullopt, 1});
        game->addChild(std::make_shared<rt::Shape>(red));
        stage.addChild(game);
    }
};

TEST_F(RendererTest, AWindowOnTheGameShowsItsLeftColumnAtTheOrigin) {
    // A tablet showing the middle of a wide design: column 56 at the left edge, twice as large.
    game->setScale(2);
    game->scrollRect = rt::Rect{56, 0, 100, 50};
    ASSERT_TRUE(renderer.render(stage));
    EXPECT_EQ(pixel(renderer.frame(), 1, 1), 0xFFFF0000u);
    EXPECT_EQ(pixel(renderer.frame(), 19, 19), 0xFFFF0000u);
    EXPECT_EQ(pixel(renderer.frame(), 21, 21), 0xFF000000u) << "past the red square: the background";
}

TEST_F(RendererTest, NothingChangedMeansNothingIsDrawn) {
    EXPECT_TRUE(renderer.render(stage));
    EXPECT_FALSE(renderer.render(stage));
    game->x = 1;
    EXPECT_TRUE(renderer.render(stage));
    EXPECT_FALSE(renderer.render(stage));
    game->visible = false;
    EXPECT_TRUE(renderer.render(stage));
    stage.surfaceWidth = 300;
    EXPECT_TRUE(renderer.render(stage)) << "a new surface size draws again";
    EXPECT_EQ(renderer.frame()->width(), 300);
    EXPECT_EQ(renderer.framesDrawn, 4u);
}

TEST_F(RendererTest, ANewObjectLikeTheOldOneIsDrawnAgain) {
    // One room after another, each a single shape at the same place: the second may well be made
    // at the address the first one had, but it is another picture.
    auto room = [&](uint32_t rgba) {
        while (game->numChildren()) game->removeChildAt(0);
        rt::ShapeSymbol s;
        s.parts.push_back({rt::ShapePart::Kind::Rect, {56, 0, 10, 10}, rgba, std::nullopt, 1});
        game->addChild(std::make_shared<rt::Shape>(s));
    };
    room(0x00FF00FF);
    ASSERT_TRUE(renderer.render(stage));
    EXPECT_EQ(pixel(renderer.frame(), 60, 5), 0xFF00FF00u);
    room(0x0000FFFF);
    EXPECT_TRUE(renderer.render(stage));
    EXPECT_EQ(pixel(renderer.frame(), 60, 5), 0xFF0000FFu);
}

}  // namespace
