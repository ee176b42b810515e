#pragma once
// A drawing surface without a window: keeps the last picture, takes input from the test or the
// automation script, and remembers what the game asked of it.

#include "platform/Platform.h"

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace platform {

class HeadlessDisplay : public Display {
public:
    explicit HeadlessDisplay(int width = 1136, int height = 640);
    ~HeadlessDisplay() override;
    HeadlessDisplay(const HeadlessDisplay&) = delete;
    HeadlessDisplay& operator=(const HeadlessDisplay&) = delete;

    int surfaceWidth() override { return width_; }
    int surfaceHeight() override { return height_; }
    int fullScreenWidth() override { return screenWidth; }
    void setFullscreen(bool on) override { fullscreen_ = on; }
    bool fullscreen() override { return fullscreen_; }
    // Keeps a copy of `frame`, as a window's texture would: only the changed areas are copied,
    // unless the size changed (the game may draw into `frame` again straight away).
    void present(const Frame& frame, const std::vector<Area>& changed) override;
    std::vector<InputEvent> pollEvents() override;
    void startTextInput(int x, int y, int w, int h) override;
    void stopTextInput() override;
    std::string clipboardText() override { return clipboard; }
    void quit() override { quitRequested_ = true; }
    bool quitRequested() override { return quitRequested_; }

    // Queues an event for the next `pollEvents`.
    void inject(const InputEvent& event);
    // Changes the surface size and queues the Resize event a window would send.
    void resize(int width, int height);
    // The last presented picture, in the display's own copy (its pixels as the game drew them, a
    // row after another without a gap); no pixels before the first present.
    Frame lastFrame() const {
        return {lastPixels_.empty() ? nullptr : lastPixels_.data(), lastWidth_, lastHeight_, lastWidth_ * 4};
    }

    // One call of startTextInput (`on`, with the field) or stopTextInput.
    struct TextInputCall {
        bool on = false;
        int x = 0, y = 0, w = 0, h = 0;
    };

    int screenWidth = 0;  // what fullScreenWidth reports
    std::string clipboard;
    int presentCount = 0;
    // Device pixels copied by every present so far.
    long long presentedPixels = 0;
    bool textInputOn = false;
    std::vector<TextInputCall> textInputCalls;

private:
    int width_, height_;
    bool fullscreen_ = false;
    bool quitRequested_ = false;
    std::vector<uint8_t> lastPixels_;
    int lastWidth_ = 0, lastHeight_ = 0;
    std::deque<InputEvent> events_;
};

}  // namespace platform
