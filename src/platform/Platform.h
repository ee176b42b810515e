#pragma once
// The small interfaces behind which the game meets the machine: a window or a headless surface,
// the clock, random numbers, sound, files, the network, the browser and the system language.
// Two backends implement them: sdl/ for the real game and headless/ for tests and automation.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace platform {

// Milliseconds since the program started; never goes back.
class Clock {
public:
    virtual ~Clock() = default;
    virtual uint64_t nowMs() = 0;
};

// Uniform random numbers in [0, 1).
class Random {
public:
    virtual ~Random() = default;
    virtual double next() = 0;
};

// One input happening, in device pixels of the drawing surface.
struct InputEvent {
    enum class Type {
        PointerDown,   // mouse button or finger down
        PointerMove,
        PointerUp,
        Key,           // a device key: see `key`
        TextInput,     // committed text from the keyboard or the input method (`text`)
        TextEditing,   // the input method's composition in progress (`text`, `cursor`)
        Activate,      // the app came to the foreground
        Deactivate,    // the app went to the background, lost focus or was minimised
        Resize,        // the drawing surface changed size (`width`, `height` in device pixels)
        Quit,          // the window was closed
        Expose,        // what the window showed was lost: the last picture must be shown again
    };
    enum class KeyCode {
        None,
        Back,        // the device's back key (a phone's, SDL's AC_BACK)
        Menu,
        Escape,      // a keyboard's Escape: the game decides; unhandled, it does what Back does
        Exit,
        Backspace,
        Delete,
        Left,
        Right,
        Home,
        End,
        Enter,
        Paste,       // Ctrl+V or the platform's paste command
        Fullscreen,  // F11: the backend toggles full screen itself and also reports it
    };
    Type type = Type::PointerMove;
    double x = 0, y = 0;  // pointer position
    int pointerId = 0;    // 0 for the mouse, 1 + finger index for touches
    KeyCode key = KeyCode::None;
    std::string text;
    int cursor = 0;
    int width = 0, height = 0;
};

// A picture to show: premultiplied ARGB32 pixels, each a native-endian 32-bit word, rows
// `stride` bytes apart.
struct Frame {
    const uint8_t* pixels = nullptr;
    int width = 0, height = 0, stride = 0;
};

// An area of the drawing surface, in whole device pixels.
struct Area {
    int x = 0, y = 0, width = 0, height = 0;
};

// The largest drawing surface the game makes, in device pixels a side: a few full-surface
// buffers of this size (the frame, the window's copy, a fade's pictures) still fit in memory
// (64 MiB each). Larger sizes asked for are brought down to it, keeping their shape.
inline constexpr int kMaxSurfaceSide = 4096;
// Brings `width` x `height` within kMaxSurfaceSide; true when it had to.
inline bool capSurfaceSize(int& width, int& height) {
    if (width <= kMaxSurfaceSide && height <= kMaxSurfaceSide) return false;
    const int longer = width > height ? width : height;
    auto scaled = [longer](int side) {
        const long long v = static_cast<long long>(side) * kMaxSurfaceSide / longer;
        return v < 1 ? 1 : static_cast<int>(v);
    };
    width = scaled(width);
    height = scaled(height);
    return true;
}

// The window (or the headless surface) the game draws into.
class Display {
public:
    virtual ~Display() = default;
    // Size of the drawing surface in device pixels (not window points on a high-DPI screen).
    virtual int surfaceWidth() = 0;
    virtual int surfaceHeight() = 0;
    // Width of the whole screen in device pixels, or 0 if the platform cannot tell.
    virtual int fullScreenWidth() = 0;
    virtual void setFullscreen(bool on) = 0;
    virtual bool fullscreen() = 0;
    // Shows the picture, which is surfaceWidth x surfaceHeight. Only the `changed` areas differ
    // from the picture presented before; a display that no longer holds that one takes it all.
    virtual void present(const Frame& frame, const std::vector<Area>& changed) = 0;
    // Everything that happened since the last call, oldest first.
    virtual std::vector<InputEvent> pollEvents() = 0;
    // Waits until an event is pending or `timeoutMs` has passed, whichever comes first: the loop
    // of a game with nothing to animate sleeps here. A display without events of its own sleeps.
    virtual void waitEvents(int timeoutMs);
    // Text input (the on-screen keyboard and input method) on or off; `x, y, w, h` is the field.
    virtual void startTextInput(int x, int y, int w, int h) = 0;
    virtual void stopTextInput() = 0;
    virtual std::string clipboardText() = 0;
    // Shows the hand pointer (over a button) or the ordinary arrow; touch screens ignore it.
    virtual void showHandCursor(bool /*hand*/) {}
    // Ends the app after the current frame.
    virtual void quit() = 0;
    virtual bool quitRequested() = 0;
};

inline void Display::waitEvents(int timeoutMs) {
    if (timeoutMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(timeoutMs));
}

// Sound effects and music. Assets are named as in the artwork's library (`bgm1`, `btnplay`).
class Audio {
public:
    virtual ~Audio() = default;
    // Registers an asset name with its file; returns false (and says why in `error`) if it
    // cannot be read.
    virtual bool load(const std::string& name, const std::string& path, std::string& error) = 0;
    // Plays an asset once from `startMs`; returns a handle of the playing instance, or -1 when
    // the asset is unknown or no channel is free.
    virtual int play(const std::string& name, int32_t startMs) = 0;
    // Position of a playing instance in milliseconds from the start of the asset.
    virtual int32_t position(int handle) = 0;
    virtual void stop(int handle) = 0;
    virtual bool playing(int handle) = 0;
    // Length of an asset in milliseconds, 0 when unknown.
    virtual int32_t length(const std::string& name) = 0;
    // Called from `poll` (on the game's thread) when an instance reaches its end by itself.
    // An instance stopped with `stop` gets no notice.
    std::function<void(int handle)> onEnd;
    // Delivers pending end notices.
    virtual void poll() = 0;
};

// Private files of the app (SDL's pref path). Names are plain file names, never paths.
class Storage {
public:
    virtual ~Storage() = default;
    // The largest file the game keeps in its folder; readers of smaller files ask for less.
    static constexpr uint64_t kMaxReadBytes = 16u << 20;
    // The file's bytes, or nullopt when it is absent or cannot be read (`exists` tells which):
    // also when it is not a regular file (a named pipe, a link to a device) or larger than
    // `maxBytes`, which is found out without waiting and without reading more than that.
    virtual std::optional<std::string> read(const std::string& name, uint64_t maxBytes = kMaxReadBytes) = 0;
    virtual bool exists(const std::string& name) = 0;
    // Replaces the file as a whole: a crash leaves either the old or the new contents.
    virtual bool write(const std::string& name, const std::string& bytes) = 0;
    // Removes a file; false when it cannot be (an absent file counts as removed).
    virtual bool remove(const std::string& /*name*/) { return false; }
    // Gives a file another name in the same folder; false if `to` exists or the move fails.
    virtual bool rename(const std::string& from, const std::string& to) = 0;
    virtual std::string folder() = 0;
    // Why the last failed call failed, naming the path and the system's reason; empty if unknown.
    virtual std::string reason() { return {}; }
};

struct HttpRequest {
    std::string method;       // "POST"
    std::string url;
    std::string contentType;  // "application/x-www-form-urlencoded"
    std::string body;
};

// Non-blocking HTTP. Answers and errors arrive through `poll`, on the game's thread.
class Http {
public:
    virtual ~Http() = default;
    using Answer = std::function<void(int status, const std::string& body)>;
    using Failure = std::function<void(const std::string& error)>;
    virtual void send(const HttpRequest& request, Answer onAnswer, Failure onError) = 0;
    virtual void poll() = 0;
    // Whether a request is still on its way, so that `poll` must keep being called.
    virtual bool waiting() { return false; }
};

class Browser {
public:
    virtual ~Browser() = default;
    // Opens the page in the system's browser; false when it could not be handed to one (the
    // address is refused, or no browser or opener is there), so that the game can say so.
    virtual bool open(const std::string& url) = 0;
};

class Locale {
public:
    virtual ~Locale() = default;
    // The system language as a code such as "zh-CN", "zh-TW" or "en-US".
    virtual std::string systemLanguage() = 0;
};

// The advertising extension of an ad network: banners and full-screen interstitials, drawn by the
// extension over the game. The game neither waits for an advert nor hears whether one showed.
class Ads {
public:
    virtual ~Ads() = default;
    virtual bool supported() = 0;
    virtual void initialise(const std::string& bannerUnitId) = 0;
    // `horizontal` is "left", "centre" or "right"; `vertical` is "top" or "bottom".
    virtual void showBanner(const std::string& horizontal, const std::string& vertical) = 0;
    virtual void removeBanner() = 0;
    virtual void loadInterstitial(const std::string& unitId, bool showWhenLoaded) = 0;
};

// Everything a backend provides, gathered for the app.
struct Platform {
    Clock* clock = nullptr;
    Random* random = nullptr;
    Display* display = nullptr;
    Audio* audio = nullptr;
    Storage* storage = nullptr;
    Http* http = nullptr;
    Browser* browser = nullptr;
    Locale* locale = nullptr;
    Ads* ads = nullptr;
};

}  // namespace platform
