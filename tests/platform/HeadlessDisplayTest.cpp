/*
 * Checks a display that keeps the presented picture in memory. Tests draw into a surface of their
 * own, hand it to present with a list of changed areas, and read the result back through lastFrame
 * or a PNG file. Input goes the other way: injected events and resizes share one queue, which
 * pollEvents empties. What the game asks for, such as text input, full screen or quitting, is
 * recorded for the test to read.
 */
#include "platform/headless/HeadlessDisplay.h"

#include "TempFolder.h"
#include "runtime/gfx/Canvas.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using platform::HeadlessDisplay;
using platform::InputEvent;

uint32_t pixelAt(const gfx::Surface* s, int x, int y) { return s->pixel(x, y); }

// The colour goes in without alpha and reads back opaque: 0xFF0000 is later expected as
// 0xFFFF0000.
void fill(gfx::Surface& s, uint32_t rgb) {
    gfx::Canvas canvas(s);
    canvas.fillOpaque(rgb);
}

std::unique_ptr<gfx::Surface> filled(int w, int h, uint32_t rgb) {
    auto s = gfx::Surface::create(w, h);
    fill(*s, rgb);
    return s;
}

// Passes on the surface's own pixels, not a copy, so the surface must stay alive while the frame
// is in use.
platform::Frame frameOf(const gfx::Surface& s) { return {s.pixels(), s.width(), s.height(), s.stride()}; }

TEST(HeadlessDisplay, StartsAtTheGameSize) {
    HeadlessDisplay display;
    EXPECT_EQ(display.surfaceWidth(), 1136);
    EXPECT_EQ(display.surfaceHeight(), 640);
    // The full-screen width reads 0 until a test sets a screen width.
    EXPECT_EQ(display.fullScreenWidth(), 0);
    display.screenWidth = 2560;
    EXPECT_EQ(display.fullScreenWidth(), 2560);
    // Null until something has been presented, so callers have to check before reading pixels.
    EXPECT_EQ(display.lastFrame(), nullptr);
}

TEST(HeadlessDisplay, KeepsACopyOfThePresentedFrame) {
    HeadlessDisplay display(4, 3);
    auto frame = filled(4, 3, 0xFF0000);
    display.present(frameOf(*frame), {});
    // The game draws the next frame into the same surface.
    fill(*frame, 0x0000FF);
    ASSERT_NE(display.lastFrame(), nullptr);
    EXPECT_EQ(pixelAt(display.lastFrame(), 3, 2), 0xFFFF0000u) << "the first present takes the whole picture";
    // The area covers the whole 4 x 3 surface, so this present replaces each pixel of the earlier
    // picture.
    display.present(frameOf(*frame), {{0, 0, 4, 3}});
    EXPECT_EQ(pixelAt(display.lastFrame(), 3, 2), 0xFF0000FFu);
    EXPECT_EQ(display.presentCount, 2);
}

TEST(HeadlessDisplay, TakesOnlyTheChangedAreasOfALaterFrame) {
    // As a window's texture does: what lies outside the changed areas stays as it was shown.
    HeadlessDisplay display(8, 4);
    auto frame = filled(8, 4, 0xFF0000);
    display.present(frameOf(*frame), {});
    fill(*frame, 0x00FF00);
    // The first area covers x and y from 1 to 2. The second starts at x = 6 and reaches past the
    // right and bottom edges, so only 2 columns by 4 rows of it count.
    display.present(frameOf(*frame), {{1, 1, 2, 2}, {6, 0, 5, 9}});
    const struct {
        int x, y;
        uint32_t pixel;
    } cases[] = {{1, 1, 0xFF00FF00u}, {2, 2, 0xFF00FF00u}, {3, 1, 0xFFFF0000u}, {0, 0, 0xFFFF0000u},
                 {6, 3, 0xFF00FF00u}, {7, 0, 0xFF00FF00u}, {5, 0, 0xFFFF0000u}};
    for (const auto& c : cases) EXPECT_EQ(pixelAt(display.lastFrame(), c.x, c.y), c.pixel) << c.x << ", " << c.y;
    // 32 pixels for the whole first frame, 4 for the first area and 8 for the clipped one make 44.
    EXPECT_EQ(display.presentedPixels, 8 * 4 + 4 + 2 * 4) << "areas are clipped to the surface";
    // A new size starts afresh, whatever the areas say.
    display.resize(3, 3);
    auto small = filled(3, 3, 0x0000FF);
    // The list of areas is empty, yet the picture is taken whole, because the resize left nothing
    // to build on.
    display.present(frameOf(*small), {});
    EXPECT_EQ(pixelAt(display.lastFrame(), 2, 2), 0xFF0000FFu);
}

TEST(HeadlessDisplay, WritesTheLastFrameOrABlankOneAsPng) {
    testing_support::TempFolder temp;
    HeadlessDisplay display(6, 5);
    std::string error;
    // Nothing has been presented yet, so the file must show opaque black at the display's size
    // instead of failing.
    ASSERT_TRUE(display.writePng(temp.file("blank.png"), error)) << error;
    auto frame = filled(6, 5, 0x00FF00);
    display.present(frameOf(*frame), {});
    ASSERT_TRUE(display.writePng(temp.file("green.png"), error)) << error;

    const std::pair<const char*, uint32_t> expected[] = {{"blank.png", 0xFF000000u}, {"green.png", 0xFF00FF00u}};
    for (const auto& [name, pixel] : expected) {
        SCOPED_TRACE(name);
        auto png = gfx::Surface::loadPng(temp.file(name), error);
        ASSERT_TRUE(png) << error;
        EXPECT_EQ(png->width(), 6);
        EXPECT_EQ(png->height(), 5);
        EXPECT_EQ(pixelAt(png.get(), 5, 4), pixel);
    }
}

TEST(HeadlessDisplay, PngFailureSaysWhereAndWhy) {
    testing_support::TempFolder temp;
    HeadlessDisplay display;
    // The folders do not exist, so the file cannot be created. The message must carry both the
    // path and the system's reason.
    const std::string path = temp.file("no/such/folder/shot.png");
    std::string error;
    EXPECT_FALSE(display.writePng(path, error));
    EXPECT_NE(error.find(path), std::string::npos) << error;
    EXPECT_NE(error.find("No such file"), std::string::npos) << error;
}

TEST(HeadlessDisplay, DeliversInjectedEventsOnceInOrderWithResizes) {
    HeadlessDisplay display;
    InputEvent down;
    down.type = InputEvent::Type::PointerDown;
    down.x = 10;
    down.pointerId = 2;
    InputEvent back;
    back.type = InputEvent::Type::Key;
    back.key = InputEvent::KeyCode::Back;
    display.inject(down);
    display.resize(800, 600);
    display.inject(back);
    // The new size holds at once, before the resize event has been polled.
    EXPECT_EQ(display.surfaceWidth(), 800);
    EXPECT_EQ(display.surfaceHeight(), 600);

    const auto events = display.pollEvents();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].type, InputEvent::Type::PointerDown);
    EXPECT_EQ(events[0].pointerId, 2);
    // The resize was called between the two injections, so its event must come out between them.
    EXPECT_EQ(events[1].type, InputEvent::Type::Resize);
    EXPECT_EQ(events[1].width, 800);
    EXPECT_EQ(events[1].height, 600);
    EXPECT_EQ(events[2].key, InputEvent::KeyCode::Back);
    // The first poll took the events out of the queue; none may be delivered twice.
    EXPECT_TRUE(display.pollEvents().empty());
}

TEST(HeadlessDisplay, RemembersWhatTheGameAskedFor) {
    HeadlessDisplay display;
    display.startTextInput(10, 20, 300, 40);
    EXPECT_TRUE(display.textInputOn);
    display.stopTextInput();
    EXPECT_FALSE(display.textInputOn);
    // Both calls are logged in order, so a test can still see the rectangle after text input has
    // been switched off.
    ASSERT_EQ(display.textInputCalls.size(), 2u);
    EXPECT_TRUE(display.textInputCalls[0].on);
    EXPECT_EQ(display.textInputCalls[0].w, 300);
    EXPECT_FALSE(display.textInputCalls[1].on);

    display.clipboard = "猫";
    EXPECT_EQ(display.clipboardText(), "猫");
    display.setFullscreen(true);
    EXPECT_TRUE(display.fullscreen());
    EXPECT_FALSE(display.quitRequested());
    // Quitting only shows up as a request that the caller reads; the display can still be used.
    display.quit();
    EXPECT_TRUE(display.quitRequested());
}

}  // namespace
