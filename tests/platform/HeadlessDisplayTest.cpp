#include "platform/headless/HeadlessDisplay.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

namespace {

using platform::HeadlessDisplay;
using platform::InputEvent;

uint32_t pixelAt(const platform::Frame& f, int x, int y) {
    uint32_t px;
    std::memcpy(&px, f.pixels + static_cast<std::ptrdiff_t>(y) * f.stride + x * 4, 4);
    return px;
}

// A picture as the game draws one: opaque pixels in rows, each row a little wider than the
// picture (a surface's rows may be padded).
struct Picture {
    int width, height, stride;
    std::vector<uint8_t> bytes;
    Picture(int w, int h, uint32_t rgb) : width(w), height(h), stride(w * 4 + 8), bytes(static_cast<size_t>(stride) * h) {
        fill(rgb);
    }
    void fill(uint32_t rgb) {
        const uint32_t px = 0xFF000000u | rgb;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) std::memcpy(bytes.data() + y * stride + x * 4, &px, 4);
    }
};

std::unique_ptr<Picture> filled(int w, int h, uint32_t rgb) { return std::make_unique<Picture>(w, h, rgb); }
void fill(Picture& p, uint32_t rgb) { p.fill(rgb); }

platform::Frame frameOf(const Picture& p) { return {p.bytes.data(), p.width, p.height, p.stride}; }

TEST(HeadlessDisplay, StartsAtTheGameSize) {
    HeadlessDisplay display;
    EXPECT_EQ(display.surfaceWidth(), 1136);
    EXPECT_EQ(display.surfaceHeight(), 640);
    EXPECT_EQ(display.fullScreenWidth(), 0);
    display.screenWidth = 2560;
    EXPECT_EQ(display.fullScreenWidth(), 2560);
    EXPECT_EQ(display.lastFrame().pixels, nullptr);
}

TEST(HeadlessDisplay, KeepsACopyOfThePresentedFrame) {
    HeadlessDisplay display(4, 3);
    auto frame = filled(4, 3, 0xFF0000);
    display.present(frameOf(*frame), {});
    // The game draws the next frame into the same surface.
    fill(*frame, 0x0000FF);
    ASSERT_NE(display.lastFrame().pixels, nullptr);
    EXPECT_EQ(display.lastFrame().width, 4);
    EXPECT_EQ(display.lastFrame().height, 3);
    EXPECT_EQ(pixelAt(display.lastFrame(), 3, 2), 0xFFFF0000u) << "the first present takes the whole picture";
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
