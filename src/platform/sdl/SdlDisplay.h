#pragma once
// The game's window: one resizable, high-DPI window drawn through an SDL renderer, and the
// translation of SDL's mouse, touch, keyboard and window events into the game's input.

#include "platform/Platform.h"

#include <map>
#include <string>
#include <vector>

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Cursor;
struct SDL_Surface;
union SDL_Event;

namespace platform {

class SdlDisplay : public Display {
public:
    // Opens the window "Cat Hall" of `width` x `height` window points, or desktop full screen.
    // Throws std::runtime_error saying what failed if there is no video or no window.
    explicit SdlDisplay(bool startFullscreen = false, int width = 1136, int height = 640);
    ~SdlDisplay() override;
    SdlDisplay(const SdlDisplay&) = delete;
    SdlDisplay& operator=(const SdlDisplay&) = delete;

    // The drawable size in device pixels.
    int surfaceWidth() override;
    int surfaceHeight() override;
    int fullScreenWidth() override;
    void setFullscreen(bool on) override;
    bool fullscreen() override;
    void present(const Frame& frame, const std::vector<Area>& changed) override;
    std::vector<InputEvent> pollEvents() override;
    void waitEvents(int timeoutMs) override;
    // Whether the window shows its own picture in memory, updated area by area, rather than
    // a texture drawn through a renderer.
    bool drawsIntoWindowSurface() const { return windowSurface_; }
    SDL_Window* window() const { return window_; }
    // The field is in device pixels, like everything else the game gives.
    void startTextInput(int x, int y, int w, int h) override;
    void stopTextInput() override;
    std::string clipboardText() override;
    void showHandCursor(bool hand) override;
    void quit() override { quitRequested_ = true; }
    bool quitRequested() override { return quitRequested_; }

private:
    void translate(const SDL_Event& event, std::vector<InputEvent>& out);
    void translateKey(const SDL_Event& event, std::vector<InputEvent>& out);
    void setActive(bool active, std::vector<InputEvent>& out);
    void reportSize(std::vector<InputEvent>& out);
    void presentToSurface(const Frame& frame, const std::vector<Area>& changed);
    void cappedOutputSize(int& w, int& h);
    // Device pixels per window point, across and down.
    void pixelRatio(double& x, double& y);
    int fingerIndex(int64_t fingerId, bool create);

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    SDL_Cursor* handCursor_ = nullptr;
    bool handShown_ = false;
    bool windowSurface_ = false;
    SDL_Surface* shownSurface_ = nullptr;  // the window surface last drawn into, whole
    bool surfaceStale_ = false;            // the window changed size since

    int textureWidth_ = 0, textureHeight_ = 0;
    int reportedWidth_ = 0, reportedHeight_ = 0;  // the size the game was last told
    bool active_ = true;
    bool quitRequested_ = false;
    bool warnedPresent_ = false;
    std::map<int64_t, int> fingers_;  // SDL finger id -> small index, reused once lifted
};

}  // namespace platform
