#include "platform/headless/HeadlessDisplay.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using platform::HeadlessDisplay;
using platform::InputEvent;

uint32_t pixelAt(cairo_surface_t* s, int x, int y) {
    cairo_surface_flush(s);
    const unsigned char* row = cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s);
    uint32_t value;
    std::memcpy(&value, row + 4 * x, 4);
    return value;
}

cairo_surface_t* filled(int w, int h, double r, double g, double b) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(s);
    cairo_set_source_rgb(cr, r, g, b);
    cairo_paint(cr);
    cairo_destroy(cr);
    return s;
}

TEST(HeadlessDisplay, StartsAtTheGameSize) {
    HeadlessDisplay display;
    EXPECT_EQ(display.surfaceWidth(), 1136);
    EXPECT_EQ(display.surfaceHeight(), 640);
    EXPECT_EQ(display.fullScreenWidth(), 0);
    display.screenWidth = 2560;
    EXPECT_EQ(display.fullScreenWidth(), 2560);
    EXPECT_EQ(display.lastFrame(), nullptr);
}

TEST(HeadlessDisplay, KeepsACopyOfThePresentedFrame) {
    HeadlessDisplay display(4, 3);
    cairo_surface_t* frame = filled(4, 3, 1, 0, 0);
    display.present(frame);
    // The game draws the next frame into the same surface.
    cairo_t* cr = cairo_create(frame);
    cairo_set_source_rgb(cr, 0, 0, 1);
    cairo_paint(cr);
    cairo_destroy(cr);
    ASSERT_NE(display.lastFrame(), nullptr);
    EXPECT_EQ(pixelAt(display.lastFrame(), 3, 2), 0xFFFF0000u);
    display.present(frame);
    EXPECT_EQ(pixelAt(display.lastFrame(), 3, 2), 0xFF0000FFu);
    EXPECT_EQ(display.presentCount, 2);
    cairo_surface_destroy(frame);
}

TEST(HeadlessDisplay, WritesTheLastFrameOrABlankOneAsPng) {
    testing_support::TempFolder temp;
    HeadlessDisplay display(6, 5);
    std::string error;
    ASSERT_TRUE(display.writePng(temp.file("blank.png"), error)) << error;
    cairo_surface_t* frame = filled(6, 5, 0, 1, 0);
    display.present(frame);
    cairo_surface_destroy(frame);
    ASSERT_TRUE(display.writePng(temp.file("green.png"), error)) << error;

    const std::pair<const char*, uint32_t> expected[] = {{"blank.png", 0xFF000000u}, {"green.png", 0xFF00FF00u}};
    for (const auto& [name, pixel] : expected) {
        SCOPED_TRACE(name);
        cairo_surface_t* png = cairo_image_surface_create_from_png(temp.file(name).c_str());
        ASSERT_EQ(cairo_surface_status(png), CAIRO_STATUS_SUCCESS);
        EXPECT_EQ(cairo_image_surface_get_width(png), 6);
        EXPECT_EQ(cairo_image_surface_get_height(png), 5);
        EXPECT_EQ(pixelAt(png, 5, 4), pixel);
        cairo_surface_destroy(png);
    }
}

TEST(HeadlessDisplay, PngFailureSaysWhereAndWhy) {
    testing_support::TempFolder temp;
    HeadlessDisplay display;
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
    EXPECT_EQ(display.surfaceWidth(), 800);
    EXPECT_EQ(display.surfaceHeight(), 600);

    const auto events = display.pollEvents();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].type, InputEvent::Type::PointerDown);
    EXPECT_EQ(events[0].pointerId, 2);
    EXPECT_EQ(events[1].type, InputEvent::Type::Resize);
    EXPECT_EQ(events[1].width, 800);
    EXPECT_EQ(events[1].height, 600);
    EXPECT_EQ(events[2].key, InputEvent::KeyCode::Back);
    EXPECT_TRUE(display.pollEvents().empty());
}

TEST(HeadlessDisplay, RemembersWhatTheGameAskedFor) {
    HeadlessDisplay display;
    display.startTextInput(10, 20, 300, 40);
    EXPECT_TRUE(display.textInputOn);
    display.stopTextInput();
    EXPECT_FALSE(display.textInputOn);
    ASSERT_EQ(display.textInputCalls.size(), 2u);
    EXPECT_TRUE(display.textInputCalls[0].on);
    EXPECT_EQ(display.textInputCalls[0].w, 300);
    EXPECT_FALSE(display.textInputCalls[1].on);

    display.clipboard = "猫";
    EXPECT_EQ(display.clipboardText(), "猫");
    display.setFullscreen(true);
    EXPECT_TRUE(display.fullscreen());
    EXPECT_FALSE(display.quitRequested());
    display.quit();
    EXPECT_TRUE(display.quitRequested());
}

}  // namespace
