#include "platform/sdl/SdlDisplay.h"

#include "Environment.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace {

using platform::InputEvent;
using platform::SdlDisplay;
using Type = InputEvent::Type;
using Code = InputEvent::KeyCode;

// The window on SDL's dummy video driver (unless the caller chose one); events are fed in through SDL's own queue, so they
// take the same path as the ones a real window gets.
class SdlDisplayTest : public ::testing::Test {
protected:
    void SetUp() override {
        // This has to come before the SdlDisplay is made, since SDL picks its video driver when
        // the video subsystem starts.
        environment.setDefault("SDL_VIDEODRIVER", "dummy");
        try {
            display = std::make_unique<SdlDisplay>();
        } catch (const std::exception& e) {
            // The skip returns from SetUp, so the poll below is not reached with a null display,
            // and GoogleTest then leaves out the test body as well.
            GTEST_SKIP() << e.what();
        }
        display->pollEvents();  // whatever the window said about itself on opening
    }

    static void push(SDL_Event event) { SDL_PushEvent(&event); }

    // SDL_Event is a union, so the fields must be written through the member that belongs to the
    // type: motion for a move, button for a press or release. A move ignores the button argument.
    // The defaults stand for a real mouse and its left button.
    static void mouse(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.which = which;
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.which = which;
            e.button.button = button;
            e.button.x = x;
            e.button.y = y;
        }
        push(e);
    }

    // As in SDL's own touch events, x and y are fractions of the window from 0 to 1, not pixels.
    static void finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        push(e);
    }

    // Pushes a key press only, never a release. The scancode is separate from the keycode because
    // some keys are recognised by scancode alone.
    static void key(SDL_Keycode sym, Uint16 mod = 0, bool repeat = false, SDL_Scancode scancode = SDL_SCANCODE_UNKNOWN) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = sym;
        e.key.keysym.scancode = scancode;
        e.key.keysym.mod = mod;
        e.key.repeat = repeat ? 1 : 0;
        push(e);
    }

    static void window(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        push(e);
    }

    // Declared before the display so that it is destroyed after it: members go in reverse order,
    // and the window closes while this object still exists.
    testing_support::Environment environment;
    std::unique_ptr<SdlDisplay> display;
};

TEST_F(SdlDisplayTest, OpensAtTheGameSizeAndPresents) {
    // At the game's size where it fits; else as large as fits the display, in the same shape.
    SDL_Rect usable{};
    ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &usable), 0) << SDL_GetError();
    // Both sides have to fit. A usable area of 1280 x 600 is wide enough but too low, so the other
    // branch applies: the height becomes 600 and the width about 600 x 1.775 = 1065. The 0.01
    // allowed on the ratio leaves room for rounding to whole pixels.
    if (usable.w >= 1136 && usable.h >= 640) {
        EXPECT_EQ(display->surfaceWidth(), 1136);
        EXPECT_EQ(display->surfaceHeight(), 640);
    } else {
        EXPECT_LE(display->surfaceWidth(), usable.w);
        EXPECT_LE(display->surfaceHeight(), usable.h);
        EXPECT_TRUE(display->surfaceWidth() == usable.w || display->surfaceHeight() == usable.h) << "as large as fits";
        EXPECT_NEAR(static_cast<double>(display->surfaceWidth()) / display->surfaceHeight(), 1136.0 / 640, 0.01);
    }
    EXPECT_FALSE(display->fullscreen());
    EXPECT_FALSE(SDL_IsTextInputActive()) << "text input is off until a field asks for it";
    std::vector<uint32_t> frame(1136 * 640, 0xFF336699u);
    const platform::Frame big{reinterpret_cast<const uint8_t*>(frame.data()), 1136, 640, 1136 * 4};
    display->present(big, {});
    display->present(big, {{10, 10, 100, 50}, {1100, 600, 100, 100}});  // the second reaches past the edge
    // The rows still lie 1136 x 4 = 4544 bytes apart although only 320 pixels of each are shown,
    // so presenting has to step by the stride and not by the width.
    const platform::Frame smaller{reinterpret_cast<const uint8_t*>(frame.data()), 320, 200, 1136 * 4};
    display->present(smaller, {{0, 0, 320, 200}});  // a frame drawn before a resize still shows
}

TEST_F(SdlDisplayTest, MouseCountsButTouchMadeMouseDoesNot) {
    // SDL makes mouse events out of touches and marks them with this id. The finger events arrive
    // too, so counting both would report one touch twice. These three and the right button press
    // below must vanish, which leaves 3 of the 7 events pushed.
    mouse(SDL_MOUSEBUTTONDOWN, 10, 20, SDL_TOUCH_MOUSEID);
    mouse(SDL_MOUSEMOTION, 11, 21, SDL_TOUCH_MOUSEID);
    mouse(SDL_MOUSEBUTTONUP, 11, 21, SDL_TOUCH_MOUSEID);
    mouse(SDL_MOUSEBUTTONDOWN, 5, 6, 0, SDL_BUTTON_RIGHT);
    mouse(SDL_MOUSEBUTTONDOWN, 100, 200);
    mouse(SDL_MOUSEMOTION, 110, 210);
    mouse(SDL_MOUSEBUTTONUP, 120, 220);
    const auto events = display->pollEvents();
    ASSERT_EQ(events.size(), 3u);
    const Type types[] = {Type::PointerDown, Type::PointerMove, Type::PointerUp};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(events[i].type, types[i]);
        EXPECT_EQ(events[i].pointerId, 0);
        EXPECT_DOUBLE_EQ(events[i].x, 100.0 + 10 * static_cast<double>(i));
        EXPECT_DOUBLE_EQ(events[i].y, 200.0 + 10 * static_cast<double>(i));
    }
}

TEST_F(SdlDisplayTest, FingersGetSmallIdsThatAreReusedOnceLifted) {
    // Finger 9001 takes id 1 and 77 takes id 2. Lifting 9001 frees id 1, so finger 5 gets 1 again
    // and not 3. Id 0 is the mouse's, as the mouse test shows, so no finger may have it.
    finger(SDL_FINGERDOWN, 9001, 0.5f, 0.25f);
    finger(SDL_FINGERDOWN, 77, 0.0f, 1.0f);
    finger(SDL_FINGERMOTION, 9001, 0.25f, 0.5f);
    finger(SDL_FINGERUP, 9001, 0.25f, 0.5f);
    finger(SDL_FINGERDOWN, 5, 1.0f, 0.0f);
    finger(SDL_FINGERMOTION, 12345, 0.1f, 0.1f);  // never went down here: ignored
    const auto events = display->pollEvents();
    ASSERT_EQ(events.size(), 5u);
    // Positions as fractions of the surface, whatever size the window opened at.
    const struct {
        Type type;
        int id;
        double x, y;
    } expected[] = {
        {Type::PointerDown, 1, 0.5, 0.25}, {Type::PointerDown, 2, 0, 1}, {Type::PointerMove, 1, 0.25, 0.5},
        {Type::PointerUp, 1, 0.25, 0.5},   {Type::PointerDown, 1, 1, 0},
    };
    const double w = display->surfaceWidth(), hgt = display->surfaceHeight();
    for (size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(events[i].type, expected[i].type);
        EXPECT_EQ(events[i].pointerId, expected[i].id);
        // The fractions travel as floats and are scaled by the surface size, so the positions are
        // compared with a small tolerance.
        EXPECT_NEAR(events[i].x, expected[i].x * w, 1e-3);
        EXPECT_NEAR(events[i].y, expected[i].y * hgt, 1e-3);
    }
}

TEST_F(SdlDisplayTest, KeysBecomeGameKeys) {
    key(SDLK_ESCAPE);
    key(SDLK_ESCAPE, 0, true);  // held: Escape acts once
    key(SDLK_AC_BACK, 0, false, SDL_SCANCODE_AC_BACK);
    key(SDLK_MENU);
    // With an unknown keycode only the scancode tells which key this is; it must still come out as
    // Menu.
    key(SDLK_UNKNOWN, 0, false, SDL_SCANCODE_MENU);
    key(SDLK_BACKSPACE);
    key(SDLK_BACKSPACE, 0, true);  // held: editing keys repeat
    key(SDLK_DELETE);
    key(SDLK_LEFT);
    key(SDLK_RIGHT);
    key(SDLK_HOME);
    key(SDLK_END);
    key(SDLK_RETURN);
    key(SDLK_v);  // a plain v is text, which comes as TextInput
    key(SDLK_v, KMOD_LCTRL);
    // Ctrl+A has no game key, so Ctrl by itself must not turn a letter into Paste. With the
    // repeated Escape and the plain v it makes three presses dropped out of 16, leaving the 13
    // expected.
    key(SDLK_a, KMOD_LCTRL);
    const auto events = display->pollEvents();
    // Escape is the keyboard's own key (the game opens its menu with it); AC_BACK the device's.
    const std::vector<Code> expected = {Code::Escape,    Code::Back,      Code::Menu,   Code::Menu,  Code::Backspace,
                                        Code::Backspace, Code::Delete,    Code::Left,   Code::Right, Code::Home,
                                        Code::End,       Code::Enter,     Code::Paste};
    std::vector<Code> got;
    for (const InputEvent& e : events) {
        EXPECT_EQ(e.type, Type::Key);
        got.push_back(e.key);
    }
    EXPECT_EQ(got, expected);
}

TEST_F(SdlDisplayTest, F11TogglesFullScreenAndSaysSo) {
    // The switch happens while the queue is polled, not when the key is pushed, so fullscreen() is
    // read only after pollEvents. The key is also handed on as an event.
    key(SDLK_F11);
    auto events = display->pollEvents();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].key, Code::Fullscreen);
    EXPECT_TRUE(display->fullscreen());
    key(SDLK_F11);
    display->pollEvents();
    EXPECT_FALSE(display->fullscreen());
}

TEST_F(SdlDisplayTest, TextAndComposition) {
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    std::strcpy(text.text.text, "喵");
    push(text);
    SDL_Event edit{};
    edit.type = SDL_TEXTEDITING;
    std::strcpy(edit.edit.text, "mi");
    // The reported cursor comes from this field; 2 places it after both letters of "mi".
    edit.edit.start = 2;
    push(edit);
    const auto events = display->pollEvents();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].type, Type::TextInput);
    EXPECT_EQ(events[0].text, "喵");
    EXPECT_EQ(events[1].type, Type::TextEditing);
    EXPECT_EQ(events[1].text, "mi");
    EXPECT_EQ(events[1].cursor, 2);

    display->startTextInput(10, 20, 200, 40);
    // Asks SDL itself rather than the display, so the calls are seen to reach the library.
    EXPECT_TRUE(SDL_IsTextInputActive());
    display->stopTextInput();
    EXPECT_FALSE(SDL_IsTextInputActive());
}

TEST_F(SdlDisplayTest, ForegroundAndBackgroundAreReportedOnChangeOnly) {
    // Eight events go in and five come out. The first three all mean leaving the foreground and
    // give one Deactivate, the next two give one Activate, and the last three each change
    // something and are each reported.
    window(SDL_WINDOWEVENT_FOCUS_LOST);
    window(SDL_WINDOWEVENT_MINIMIZED);
    // The braces set the union's first member, which is the event type.
    push(SDL_Event{SDL_APP_WILLENTERBACKGROUND});
    window(SDL_WINDOWEVENT_RESTORED);
    window(SDL_WINDOWEVENT_FOCUS_GAINED);
    push(SDL_Event{SDL_APP_WILLENTERBACKGROUND});
    push(SDL_Event{SDL_APP_DIDENTERFOREGROUND});
    push(SDL_Event{SDL_QUIT});
    std::vector<Type> got;
    for (const InputEvent& e : display->pollEvents()) got.push_back(e.type);
    EXPECT_EQ(got, (std::vector<Type>{Type::Deactivate, Type::Activate, Type::Deactivate, Type::Activate, Type::Quit}));
}

}  // namespace

// What the window shows after each present, read back from its own picture in memory (the
// dummy driver has one, as X11 and Windows do).
TEST_F(SdlDisplayTest, OnlyTheChangedAreasReachTheWindowUntilItLosesItsPicture) {
    if (!display->drawsIntoWindowSurface()) GTEST_SKIP() << "this video driver shows frames through a renderer";
    const int w = display->surfaceWidth(), h = display->surfaceHeight();
    auto shown = [&](int x, int y) {
        SDL_Surface* s = SDL_GetWindowSurface(display->window());
        uint32_t v = 0;
        std::memcpy(&v, static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4, 4);
        return v & 0xFFFFFFu;
    };
    std::vector<uint32_t> red(static_cast<size_t>(w) * h, 0xFFFF0000u), blue(red.size(), 0xFF0000FFu);
    const auto frame = [&](const std::vector<uint32_t>& px) {
        return platform::Frame{reinterpret_cast<const uint8_t*>(px.data()), w, h, w * 4};
    };
    display->present(frame(red), {{0, 0, 1, 1}});
    EXPECT_EQ(shown(w - 1, h - 1), 0xFF0000u) << "the first present fills the whole window";
    // The next frame differs only in the area it names (and in one past the edge).
    display->present(frame(blue), {{10, 20, 30, 40}, {w - 5, h - 5, 50, 50}});
    struct Point {
        int x, y;
        uint32_t colour;
    };
    for (const Point& p : {Point{10, 20, 0x0000FFu}, Point{39, 59, 0x0000FFu}, Point{40, 20, 0xFF0000u},
                           Point{10, 60, 0xFF0000u}, Point{w - 1, h - 1, 0x0000FFu}, Point{w - 6, h - 6, 0xFF0000u}})
        EXPECT_EQ(shown(p.x, p.y), p.colour) << p.x << ", " << p.y;
    // A window that lost its picture is given the whole frame again.
    window(SDL_WINDOWEVENT_EXPOSED);
    bool exposed = false;
    for (const InputEvent& e : display->pollEvents()) exposed = exposed || e.type == Type::Expose;
    EXPECT_TRUE(exposed);
    display->present(frame(blue), {});
    EXPECT_EQ(shown(40, 20), 0x0000FFu);
    EXPECT_EQ(shown(w / 2, h / 2), 0x0000FFu);
    // A frame of another size (drawn before a resize) is stretched over all of the window.
    std::vector<uint32_t> small(16 * 8, 0xFF00FF00u);
    display->present({reinterpret_cast<const uint8_t*>(small.data()), 16, 8, 16 * 4}, {{0, 0, 16, 8}});
    EXPECT_EQ(shown(w / 2, h / 2), 0x00FF00u);
    EXPECT_EQ(shown(w - 1, h - 1), 0x00FF00u);
}
