// Drawing only what changed must look exactly like drawing everything: after each change of a
// small stage, the picture drawn in part is compared pixel for pixel with one drawn whole, and the
// cost of a small change is checked to stay small.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "StageFixture.h"
#include "runtime/Bitmap.h"
#include "runtime/BitmapData.h"
#include "runtime/DamageRegion.h"
#include "runtime/Renderer.h"
#include "runtime/Shape.h"

namespace {

std::shared_ptr<rt::Shape> box(double x, double y, double w, double h, uint32_t rgba) {
    rt::ShapeSymbol s;
    s.parts.push_back({rt::ShapePart::Kind::Rect, {0, 0, w, h}, rgba, 0x000000FFu, 1.5});
    auto shape = std::make_shared<rt::Shape>(s);
    shape->x = x;
    shape->y = y;
    return shape;
}

struct DirtyRegions : StageFixture {
    rt::Renderer inPart, whole;
    std::shared_ptr<rt::DisplayObject> room = std::make_shared<rt::DisplayObject>();
    std::shared_ptr<rt::DisplayObject> group = std::make_shared<rt::DisplayObject>();
    std::shared_ptr<rt::DisplayObject> strip = std::make_shared<rt::DisplayObject>();
    std::shared_ptr<rt::BitmapData> pixels = std::make_shared<rt::BitmapData>(40, 30, 0xFF336699);
    std::shared_ptr<rt::Bitmap> bitmap = std::make_shared<rt::Bitmap>(pixels);
    std::vector<std::shared_ptr<rt::Shape>> shapes;

    void SetUp() override {
        whole.dirtyRegions = false;
        stage.surfaceWidth = 240;
        stage.surfaceHeight = 160;
        stage.addChild(room);
        // Four overlapping boxes, so that any change of their order shows.
        const uint32_t colours[] = {0xFF0000FF, 0x00FF00FF, 0x0000FFFF, 0xFFFF00FF};
        for (int i = 0; i < 4; ++i) {
            shapes.push_back(box(10 + 12 * i, 10 + 8 * i, 30, 30, colours[i]));
            room->addChild(shapes.back());
        }
        // A translucent group: its children must not show through each other.
        group->x = 120;
        group->y = 20;
        group->alpha = 0.6;
        group->addChild(box(0, 0, 30, 30, 0xFF8800FF));
        group->addChild(box(15, 10, 30, 30, 0x8800FFFF));
        room->addChild(group);
        // A window on a long strip, as the item bar scrolls its slots.
        strip->x = 20;
        strip->y = 110;
        strip->scrollRect = rt::Rect{0, 0, 100, 30};
        for (int i = 0; i < 8; ++i) strip->addChild(box(28.0 * i, 2, 24, 24, 0x20A040FF + (i << 24)));
        room->addChild(strip);
        bitmap->x = 180.5;
        bitmap->y = 100.25;
        room->addChild(bitmap);
    }

    // Draws both ways and compares every pixel; returns the pixels the partial drawing drew.
    uint64_t drawAndCompare(const std::string& what) {
        const uint64_t before = inPart.pixelsDrawn;
        inPart.render(stage);
        whole.render(stage);
        const gfx::Surface &a = *inPart.frame(), &b = *whole.frame();
        EXPECT_EQ(a.width(), b.width());
        int wrong = 0, firstX = -1, firstY = -1;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x)
                if (a.pixel(x, y) != b.pixel(x, y) && wrong++ == 0) {
                    firstX = x;
                    firstY = y;
                }
        EXPECT_EQ(wrong, 0) << what << ": first wrong pixel at " << firstX << ", " << firstY << ": "
                            << std::hex << a.pixel(firstX, firstY) << " instead of " << b.pixel(firstX, firstY);
        return inPart.pixelsDrawn - before;
    }
};

TEST_F(DirtyRegions, EveryKindOfChangeLooksAsIfAllWereDrawn) {
    drawAndCompare("the first frame");
    const struct {
        const char* what;
        std::function<void()> change;
    } steps[] = {
        {"a box moves", [&] { shapes[1]->x += 7; }},
        {"a box moves by a fraction of a pixel", [&] { shapes[2]->y += 0.3; }},
        {"a box hides", [&] { shapes[0]->visible = false; }},
        {"it shows again", [&] { shapes[0]->visible = true; }},
        {"a box turns", [&] { shapes[3]->rotation = 30; }},
        {"a box grows", [&] { shapes[3]->setScale(1.4); }},
        {"the last box goes to the bottom", [&] { room->setChildIndex(shapes[3].get(), 0); }},
        // From A B C D to C D A B: no box changes its neighbour below, yet B and D swap.
        {"two pairs change places",
         [&] {
             room->setChildIndex(shapes[0].get(), 3);
             room->setChildIndex(shapes[1].get(), 3);
         }},
        {"the group fades", [&] { group->alpha = 0.3; }},
        {"a child of the group moves", [&] { group->childAt(1)->x -= 9; }},
        {"the group turns opaque", [&] { group->alpha = 1; }},
        {"the strip scrolls", [&] { strip->scrollRect->x += 13; }},
        {"the strip moves", [&] { strip->y -= 5; }},
        {"a few pixels of the bitmap change", [&] { pixels->fillRect({3, 4, 5, 2}, 0xFFFFFFFF); }},
        {"the bitmap gets other pixels", [&] { bitmap->bitmapData = std::make_shared<rt::BitmapData>(20, 20, 0x80FF0000); }},
        {"the bitmap is drawn without smoothing", [&] { bitmap->smoothing = false; }},
        {"a box is taken away", [&] { room->removeChild(shapes[2].get()); }},
        {"a box is added under the others", [&] { room->addChildAt(box(50, 50, 60, 20, 0x884422FF), 0); }},
        {"a box is added on top", [&] { room->addChild(box(0, 0, 240, 12, 0x11111180)); }},
        {"the whole room moves", [&] { room->x = 4; }},
        {"the background changes", [&] { inPart.background = whole.background = 0x102030; }},
        {"the surface grows", [&] { stage.surfaceWidth = 260; }},
    };
    for (const auto& step : steps) {
        step.change();
        drawAndCompare(step.what);
    }
}

TEST_F(DirtyRegions, ASmallChangeDrawsLittleAndNoChangeDrawsNothing) {
    drawAndCompare("the first frame");
    EXPECT_EQ(drawAndCompare("nothing changed"), 0u);
    EXPECT_TRUE(inPart.changed().empty());
    const uint64_t surface = 240 * 160;
    const struct {
        const char* what;
        std::function<void()> change;
        uint64_t atMost;  // device pixels
    } steps[] = {
        // Old and new places of a 30 x 30 box with its outline, each with a margin of four pixels.
        {"a box moves", [&] { shapes[1]->x += 40; }, 2 * 40 * 40},
        {"a few pixels of the bitmap change", [&] { pixels->fillRect({3, 4, 5, 2}, 0xFFFFFFFF); }, 14 * 11},
        {"a slot of the strip changes colour", [&] { strip->childAt(1)->alpha = 0.5; }, 34 * 34},
    };
    for (const auto& step : steps) {
        step.change();
        const uint64_t drawn = drawAndCompare(step.what);
        EXPECT_GT(drawn, 0u) << step.what;
        EXPECT_LE(drawn, step.atMost) << step.what << " drew " << drawn << " of " << surface << " pixels";
        uint64_t listed = 0;
        for (auto& r : inPart.changed()) listed += static_cast<uint64_t>(r.area());
        EXPECT_EQ(listed, drawn) << step.what << ": the window is handed what was drawn";
    }
}

TEST_F(DirtyRegions, WhatChangesUnderAnOpaqueObjectThatKeepsStillIsNotDrawnAgain) {
    // An opaque panel over the room, as the caps over the ends of the item bar; a box under it,
    // and a translucent box over it.
    auto panel = std::make_shared<rt::Bitmap>(std::make_shared<rt::BitmapData>(60, 50, 0xFF806040));
    panel->x = 150;
    panel->y = 40;
    auto under = box(160, 50, 20, 20, 0xFF00FFFF);
    room->addChild(under);
    stage.addChild(panel);
    auto over = box(120, 95, 20, 20, 0x80FFFF80);
    stage.addChild(over);
    drawAndCompare("the first frame");
    const struct {
        const char* what;
        std::function<void()> change;
        uint64_t atLeast, atMost;  // device pixels
    } steps[] = {
        {"the box moves about under the panel", [&] { under->x += 12; }, 0, 0},
        // Its old and new places, near enough to be drawn as one box.
        {"the translucent box moves onto the panel", [&] { over->x = 170; over->y = 60; }, 1, 80 * 66},
        // The box's old and new places, but not what the panel hides of them.
        {"the box moves out from under the panel", [&] { under->x = 200; }, 1, 22 * 30},
        {"the panel goes", [&] { panel->visible = false; }, 60 * 50, 240 * 160},
    };
    for (const auto& step : steps) {
        step.change();
        const uint64_t drawn = drawAndCompare(step.what);
        EXPECT_GE(drawn, step.atLeast) << step.what;
        EXPECT_LE(drawn, step.atMost) << step.what;
    }
}

TEST_F(DirtyRegions, ABarThatKeepsWhatLiesUnderItSlidesOverTheRestDrawnAsBefore) {
    // A bar along the right edge, over the room, sliding; what lies under it is kept as a
    // picture of the bar's own reach only, and changes elsewhere are drawn in the same frames.
    auto bar = std::make_shared<rt::DisplayObject>();
    bar->keepsUnder = true;
    bar->x = 200;
    for (int i = 0; i < 6; ++i) bar->addChild(box(2, 30.0 * i, 30, 26, 0xC0E0A0D0));
    stage.addChild(bar);
    stage.addChild(box(196, 0, 44, 12, 0x60202020));  // a band over the top of it
    drawAndCompare("the first frame");
    const struct {
        const char* what;
        std::function<void()> change;
        uint64_t atMost;  // device pixels
    } steps[] = {
        {"the bar slides by a fraction of a pixel", [&] { bar->y -= 7.4; }, 48 * 160},
        {"the bar slides and a box in the room moves", [&] { bar->y -= 9.3; shapes[0]->x += 20; }, 48 * 160 + 2 * 40 * 40 + 40 * 40},
        {"something under the bar changes", [&] { shapes[3]->x = 190; }, 240 * 160},
        {"the bar reaches further down", [&] { bar->addChild(box(2, 200, 30, 26, 0xFF4060FF)); bar->y = -30; }, 240 * 160},
        {"the bar slides back", [&] { bar->y = 0; }, 48 * 160},
    };
    for (const auto& step : steps) {
        step.change();
        const uint64_t drawn = drawAndCompare(step.what);
        EXPECT_GT(drawn, 0u) << step.what;
        EXPECT_LE(drawn, step.atMost) << step.what;
    }
}

TEST_F(DirtyRegions, ACurtainFadingOverWhatItKeepsLooksAsIfAllWereDrawn) {
    // A picture of the last room over the room, fading as a room change's curtain does, with a
    // box over it; it is copied with what lies under it in one pass while it lies on whole
    // pixels and nothing clips it, and drawn over the copy otherwise.
    auto curtain = std::make_shared<rt::Bitmap>(std::make_shared<rt::BitmapData>(200, 120, 0xFF204060));
    curtain->bitmapData->fillRect({20, 20, 50, 40}, 0x80FF8000);
    curtain->keepsUnder = true;
    curtain->smoothing = false;
    curtain->x = 10;
    curtain->y = 8;
    stage.addChild(curtain);
    auto over = box(150, 60, 50, 50, 0x60FFFFFF);
    stage.addChild(over);
    drawAndCompare("the curtain comes");
    const struct {
        const char* what;
        std::function<void()> change;
    } steps[] = {
        {"it fades", [&] { curtain->alpha = 0.8; }},
        {"it fades and a box under it moves", [&] { curtain->alpha = 0.55; shapes[1]->x += 9; }},
        {"it fades and the box over it moves", [&] { curtain->alpha = 0.3; over->x -= 30; }},
        {"nothing but the box over it moves", [&] { over->y += 11; }},
        {"it lies off the whole pixels", [&] { curtain->x = 10.4; curtain->alpha = 0.25; }},
        {"it is clipped", [&] { curtain->x = 10; curtain->scrollRect = rt::Rect{0, 0, 150, 100}; curtain->alpha = 0.2; }},
        {"it is whole again and nearly gone", [&] { curtain->scrollRect.reset(); curtain->alpha = 0.02; }},
        {"it goes", [&] { curtain->removeFromParent(); }},
    };
    for (const auto& step : steps) {
        step.change();
        drawAndCompare(step.what);
    }
}

TEST_F(DirtyRegions, TheRedrawOutlinesShowOnTheShownPictureOnly) {
    inPart.showRedraw = true;
    inPart.render(stage);
    shapes[1]->x += 40;
    inPart.render(stage);
    whole.render(stage);
    // The outlines are around the box's old and new places only: those of the first frame, around
    // the whole surface, are gone. Everything else is the picture as drawn.
    const gfx::IntRect moved{10, 0, 110, 70};
    int outlined = 0, stray = 0;
    for (int y = 0; y < 160; ++y)
        for (int x = 0; x < 240; ++x) {
            const uint32_t shown = inPart.frame()->pixel(x, y);
            if (shown == whole.frame()->pixel(x, y)) continue;
            if (shown == 0xFFFF00FFu && !moved.intersected({x, y, 1, 1}).empty()) ++outlined;
            else ++stray;
        }
    EXPECT_GT(outlined, 100);
    EXPECT_EQ(stray, 0);
    // Turned off, the shown picture is the drawn one again.
    inPart.showRedraw = false;
    shapes[3]->y += 20;
    drawAndCompare("outlines off");
}

TEST(DamageRegion, MergesNeighboursAndKeepsFewRectangles) {
    rt::DamageRegion region;
    region.limit = {0, 0, 1000, 1000};
    region.add({10, 10, 20, 20});
    region.add({25, 25, 20, 20});  // overlaps: one rectangle
    EXPECT_EQ(region.rects().size(), 1u);
    EXPECT_EQ(region.box(), (gfx::IntRect{10, 10, 35, 35}));
    region.add({900, 900, 10, 10});  // far away: a rectangle of its own
    EXPECT_EQ(region.rects().size(), 2u);
    region.add({-50, 990, 100, 100});  // clipped to the limit
    EXPECT_EQ(region.rects().back().bottom(), 1000);
    EXPECT_EQ(region.rects().back().x, 0);
    for (int i = 0; i < 40; ++i) region.add({(i % 8) * 120, (i / 8) * 190 + 100, 3, 3});
    EXPECT_LE(region.rects().size(), rt::DamageRegion::kMostRects);
    // What was added is still covered, and the rectangles never overlap.
    EXPECT_TRUE(region.touches({10, 10, 1, 1}));
    EXPECT_TRUE(region.touches({481, 861, 1, 1}));
    for (size_t i = 0; i < region.rects().size(); ++i)
        for (size_t j = i + 1; j < region.rects().size(); ++j)
            EXPECT_TRUE(region.rects()[i].intersected(region.rects()[j]).empty());
}

TEST(DamageRegion, ASmallRectangleOverTheEdgeOfALargeOneAddsOnlyWhatLiesOutsideIt) {
    // A fading room and sparkles over its edges: the room's rectangle does not grow to take
    // them in, which would draw a strip its whole height or width again.
    rt::DamageRegion region;
    region.limit = {0, 0, 1136, 640};
    const gfx::IntRect room{0, 34, 1032, 495};
    const gfx::IntRect sparkles[] = {{1000, 200, 64, 64}, {300, 10, 64, 64}, {1010, 500, 64, 64}, {1020, 230, 64, 64}};
    region.add(room);
    long long outside = 0;
    for (const gfx::IntRect& s : sparkles) region.add(s);
    // What the sparkles reach outside the room, counted pixel by pixel.
    for (int y = 0; y < 640; ++y)
        for (int x = 0; x < 1136; ++x) {
            const gfx::IntRect p{x, y, 1, 1};
            bool inSparkle = false;
            for (const gfx::IntRect& s : sparkles) inSparkle = inSparkle || !s.intersected(p).empty();
            if (!inSparkle) continue;
            if (room.intersected(p).empty()) ++outside;
            // Everything added stays covered.
            EXPECT_TRUE(region.touches(p)) << x << ", " << y;
        }
    EXPECT_TRUE(region.touches({0, 34, 1, 1}));
    EXPECT_TRUE(region.touches({1031, 528, 1, 1}));
    // Neighbouring sparkles may merge, with little more than they cover.
    EXPECT_LE(region.area(), room.area() + outside + 64 * 64);
    for (size_t i = 0; i < region.rects().size(); ++i)
        for (size_t j = i + 1; j < region.rects().size(); ++j)
            EXPECT_TRUE(region.rects()[i].intersected(region.rects()[j]).empty());
}

}  // namespace
