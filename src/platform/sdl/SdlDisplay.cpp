#include "platform/sdl/SdlDisplay.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace platform {

namespace {

// SDL_TOUCH_MOUSEID is spelt with a C cast; this is the same value.
constexpr Uint32 kTouchMouseId = static_cast<Uint32>(-1);

// Id 0 is the mouse and fingers take 1 and up, so the two never share an id.
InputEvent pointer(InputEvent::Type type, double x, double y, int id) {
    InputEvent e;
    e.type = type;
    e.x = x;
    e.y = y;
    e.pointerId = id;
    return e;
}

InputEvent key(InputEvent::KeyCode code) {
    InputEvent e;
    e.type = InputEvent::Type::Key;
    e.key = code;
    return e;
}

}  // namespace

SdlDisplay::SdlDisplay(bool startFullscreen, int width, int height) {
    // A touch must reach the game once: no mouse events made from touches or touches made
    // from the mouse (the mouse ones that still come are dropped by their `which`).
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        throw std::runtime_error(std::string("cannot start SDL's video system: ") + SDL_GetError());
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (startFullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // On a display too small for it, the window opens as large as fits, in the same shape.
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0 &&
        (width > usable.w || height > usable.h)) {
        const double fit = std::min(static_cast<double>(usable.w) / width, static_cast<double>(usable.h) / height);
        width = std::max(1, static_cast<int>(width * fit));
        height = std::max(1, static_cast<int>(height * fit));
    }
    window_ = SDL_CreateWindow("Cat Hall", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!window_) {
        const std::string why = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw std::runtime_error("cannot open the game window: " + why);
    }
    // Where the system gives the window a picture of its own in memory (X11's shared memory,
    // Windows' GDI, the dummy driver's plain memory), the game copies its changed areas straight
    // into it and shows only those: nothing is composited again. Elsewhere it goes through a
    // renderer, which shows the whole texture each time.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver && (std::strcmp(driver, "x11") == 0 || std::strcmp(driver, "windows") == 0 ||
                   std::strcmp(driver, "dummy") == 0)) {
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        if (SDL_Surface* surface = SDL_GetWindowSurface(window_)) {
            int pw = 0, ph = 0;
            SDL_GetWindowSizeInPixels(window_, &pw, &ph);
            if (surface->w == pw && surface->h == ph) windowSurface_ = true;
        }
    }
    if (!windowSurface_) renderer_ = SDL_CreateRenderer(window_, -1, 0);
    if (!windowSurface_ && !renderer_) {
        const std::string why = SDL_GetError();
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw std::runtime_error("cannot draw into the game window: " + why);
    }
    // SDL starts with text input on; the game turns it on for its text fields only.
    SDL_StopTextInput();
    reportedWidth_ = surfaceWidth();
    reportedHeight_ = surfaceHeight();
}

SdlDisplay::~SdlDisplay() {
    if (handCursor_) SDL_FreeCursor(handCursor_);
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// The hand cursor is made on first use and kept for the destructor to free. If the system has
// none, the default cursor is shown.
void SdlDisplay::showHandCursor(bool hand) {
    if (hand == handShown_) return;
    handShown_ = hand;
    if (hand && !handCursor_) handCursor_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);
    SDL_SetCursor(hand && handCursor_ ? handCursor_ : SDL_GetDefaultCursor());
}

namespace {

}  // namespace

// The window's pixels, or on a display larger than the game draws (a full screen of 8K), the
// largest surface of the same shape: the window then shows that surface stretched.
void SdlDisplay::cappedOutputSize(int& w, int& h) {
    w = h = 0;
    if (renderer_) {
        SDL_GetRendererOutputSize(renderer_, &w, &h);
    } else {
        SDL_GetWindowSizeInPixels(window_, &w, &h);
    }
    capSurfaceSize(w, h);
}

int SdlDisplay::surfaceWidth() {
    int w = 0, h = 0;
    cappedOutputSize(w, h);
    return w;
}

int SdlDisplay::surfaceHeight() {
    int w = 0, h = 0;
    cappedOutputSize(w, h);
    return h;
}

void SdlDisplay::pixelRatio(double& x, double& y) {
    int ww = 0, wh = 0, dw = 0, dh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    cappedOutputSize(dw, dh);
    x = ww > 0 && dw > 0 ? static_cast<double>(dw) / ww : 1.0;
    y = wh > 0 && dh > 0 ? static_cast<double>(dh) / wh : 1.0;
}

// Returns 0 when the window's display or its desktop mode cannot be read.
int SdlDisplay::fullScreenWidth() {
    SDL_DisplayMode mode;
    const int index = SDL_GetWindowDisplayIndex(window_);
    if (index < 0 || SDL_GetDesktopDisplayMode(index, &mode) != 0) return 0;
#ifdef __APPLE__
    // macOS gives display modes in points.
    double rx = 1, ry = 1;
    pixelRatio(rx, ry);
    // Adding 0.5 rounds to the nearest pixel: 1440 points at a ratio of 2 give 2880.
    return static_cast<int>(mode.w * rx + 0.5);
#else
    return mode.w;
#endif
}

void SdlDisplay::setFullscreen(bool on) {
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        std::fprintf(stderr, "cannot %s full screen: %s\n", on ? "enter" : "leave", SDL_GetError());
    }
}

bool SdlDisplay::fullscreen() {
    return (SDL_GetWindowFlags(window_) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0;
}

void SdlDisplay::present(const Frame& frame, const std::vector<Area>& changed) {
    const int w = frame.width, h = frame.height;
    if (!frame.pixels || w <= 0 || h <= 0) return;
    if (windowSurface_) {
        presentToSurface(frame, changed);
        return;
    }
    // A new texture holds nothing yet: it takes the whole picture.
    bool whole = false;
    if (!texture_ || w != textureWidth_ || h != textureHeight_) {
        whole = true;
        if (texture_) SDL_DestroyTexture(texture_);
        // Cairo's ARGB32 is a native-endian 32-bit word, which is what ARGB8888 means to SDL.
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
        textureWidth_ = w;
        textureHeight_ = h;
        if (!texture_) {
            if (!warnedPresent_) {
                std::fprintf(stderr, "cannot make a %dx%d picture for the window: %s\n", w, h, SDL_GetError());
                warnedPresent_ = true;
            }
            return;
        }
        SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
    }
    // The picture's ARGB32 is a native-endian 32-bit word, which is what ARGB8888 means to SDL.
    if (whole) {
        SDL_UpdateTexture(texture_, nullptr, frame.pixels, frame.stride);
    } else {
        for (const Area& a : changed) {
            SDL_Rect r{std::max(0, a.x), std::max(0, a.y), 0, 0};
            r.w = std::min(w, a.x + a.width) - r.x;
            r.h = std::min(h, a.y + a.height) - r.y;
            if (r.w <= 0 || r.h <= 0) continue;
            SDL_UpdateTexture(texture_, &r, frame.pixels + static_cast<std::ptrdiff_t>(r.y) * frame.stride + r.x * 4,
                              frame.stride);
        }
    }
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
}

void SdlDisplay::presentToSurface(const Frame& frame, const std::vector<Area>& changed) {
    const int w = frame.width, h = frame.height;
    SDL_Surface* target = SDL_GetWindowSurface(window_);
    if (!target) {
        if (!warnedPresent_) {
            std::fprintf(stderr, "cannot draw into the game window: %s\n", SDL_GetError());
            warnedPresent_ = true;
        }
        return;
    }
    if (target->w != w || target->h != h) {
        // A window larger than the game draws (or one resized since the frame was drawn)
        // shows the frame stretched over all of it.
        SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(frame.pixels), w, h, 32,
                                                                 frame.stride, SDL_PIXELFORMAT_ARGB8888);
        if (!source) return;
        SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_NONE);
        SDL_BlitScaled(source, nullptr, target, nullptr);
        SDL_FreeSurface(source);
        SDL_UpdateWindowSurface(window_);
        shownSurface_ = nullptr;
        return;
    }
    // A surface made afresh (the window changed size) holds nothing yet; nor does the window
    // after it lost its picture, which is told with no changed areas.
    const bool whole = changed.empty() || target != shownSurface_ || surfaceStale_;
    shownSurface_ = target;
    surfaceStale_ = false;
    std::vector<SDL_Rect> rects;
    if (whole) {
        rects.push_back({0, 0, w, h});
    } else {
        for (const Area& a : changed) {
            SDL_Rect r{std::max(0, a.x), std::max(0, a.y), 0, 0};
            r.w = std::min(w, a.x + a.width) - r.x;
            r.h = std::min(h, a.y + a.height) - r.y;
            if (r.w > 0 && r.h > 0) rects.push_back(r);
        }
    }
    if (rects.empty()) return;
    if (SDL_MUSTLOCK(target) && SDL_LockSurface(target) != 0) return;
    // The frame's ARGB32 is a native-endian 32-bit word, ARGB8888 to SDL; the window's format
    // is most often the same word with the alpha unused (RGB888), which takes the rows as they
    // are. Any other is converted.
    const Uint32 format = target->format->format;
    const bool sameWords = format == SDL_PIXELFORMAT_ARGB8888 || format == SDL_PIXELFORMAT_RGB888;
    for (const SDL_Rect& r : rects) {
        const uint8_t* from = frame.pixels + static_cast<std::ptrdiff_t>(r.y) * frame.stride + r.x * 4;
        uint8_t* to = static_cast<uint8_t*>(target->pixels) + static_cast<std::ptrdiff_t>(r.y) * target->pitch +
                      r.x * target->format->BytesPerPixel;
        if (sameWords) {
            for (int y = 0; y < r.h; ++y)
                std::memcpy(to + static_cast<std::ptrdiff_t>(y) * target->pitch,
                            from + static_cast<std::ptrdiff_t>(y) * frame.stride, static_cast<size_t>(r.w) * 4);
        } else {
            SDL_ConvertPixels(r.w, r.h, SDL_PIXELFORMAT_ARGB8888, from, frame.stride, format, to, target->pitch);
        }
    }
    if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
    SDL_UpdateWindowSurfaceRects(window_, rects.data(), static_cast<int>(rects.size()));
}

void SdlDisplay::waitEvents(int timeoutMs) {
    if (timeoutMs > 0) SDL_WaitEventTimeout(nullptr, timeoutMs);
}

std::vector<InputEvent> SdlDisplay::pollEvents() {
    std::vector<InputEvent> out;
    SDL_Event event;
    while (SDL_PollEvent(&event)) translate(event, out);
    return out;
}

// Gives the small index of a finger that is down, or -1 for an unknown one unless `create` is set.
int SdlDisplay::fingerIndex(int64_t fingerId, bool create) {
    const auto it = fingers_.find(fingerId);
    if (it != fingers_.end()) return it->second;
    if (!create) return -1;
    // Takes the lowest index not in use: with 0 and 1 down and 0 then lifted, the next finger gets
    // 0 again.
    int index = 0;
    while (std::any_of(fingers_.begin(), fingers_.end(), [&](const auto& f) { return f.second == index; })) ++index;
    fingers_[fingerId] = index;
    return index;
}

// Losing focus and being minimized can both report the same change, so only a real switch of state
// reaches the game.
void SdlDisplay::setActive(bool active, std::vector<InputEvent>& out) {
    if (active == active_) return;
    active_ = active;
    InputEvent e;
    e.type = active ? InputEvent::Type::Activate : InputEvent::Type::Deactivate;
    out.push_back(e);
}

void SdlDisplay::reportSize(std::vector<InputEvent>& out) {
    const int w = surfaceWidth(), h = surfaceHeight();
    if (w == reportedWidth_ && h == reportedHeight_) return;
    reportedWidth_ = w;
    reportedHeight_ = h;
    InputEvent e;
    e.type = InputEvent::Type::Resize;
    e.width = w;
    e.height = h;
    out.push_back(e);
}

void SdlDisplay::translate(const SDL_Event& event, std::vector<InputEvent>& out) {
    using Type = InputEvent::Type;
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        if (event.button.which == kTouchMouseId || event.button.button != SDL_BUTTON_LEFT) return;
        double rx = 1, ry = 1;
        pixelRatio(rx, ry);
        out.push_back(pointer(event.type == SDL_MOUSEBUTTONDOWN ? Type::PointerDown : Type::PointerUp,
                              event.button.x * rx, event.button.y * ry, 0));
        return;
    }
    case SDL_MOUSEMOTION: {
        if (event.motion.which == kTouchMouseId) return;
        double rx = 1, ry = 1;
        pixelRatio(rx, ry);
        out.push_back(pointer(Type::PointerMove, event.motion.x * rx, event.motion.y * ry, 0));
        return;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        const int index = fingerIndex(event.tfinger.fingerId, event.type == SDL_FINGERDOWN);
        if (index < 0) return;  // a finger that went down before we were watching
        const Type type = event.type == SDL_FINGERDOWN   ? Type::PointerDown
                          : event.type == SDL_FINGERUP ? Type::PointerUp
                                                       : Type::PointerMove;
        if (event.type == SDL_FINGERUP) fingers_.erase(event.tfinger.fingerId);
        const double w = surfaceWidth(), h = surfaceHeight();
        out.push_back(pointer(type, event.tfinger.x * w, event.tfinger.y * h, 1 + index));
        return;
    }
    case SDL_KEYDOWN:
        translateKey(event, out);
        return;
    case SDL_TEXTINPUT: {
        InputEvent e;
        e.type = Type::TextInput;
        e.text = event.text.text;
        out.push_back(e);
        return;
    }
    case SDL_TEXTEDITING: {
        InputEvent e;
        e.type = Type::TextEditing;
        e.text = event.edit.text;
        e.cursor = event.edit.start;
        out.push_back(e);
        return;
    }
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
            setActive(false, out);
            return;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED:
            setActive(true, out);
            return;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_DISPLAY_CHANGED:
            surfaceStale_ = true;
            reportSize(out);
            return;
        case SDL_WINDOWEVENT_EXPOSED: {
            InputEvent e;
            e.type = Type::Expose;
            out.push_back(e);
            return;
        }
        default:
            return;
        }
    case SDL_APP_WILLENTERBACKGROUND:
        setActive(false, out);
        return;
    case SDL_APP_DIDENTERFOREGROUND:
        setActive(true, out);
        return;
    case SDL_RENDER_DEVICE_RESET:
    case SDL_RENDER_TARGETS_RESET: {
        // The renderer lost its textures; the next present makes a new one, and the game is
        // asked to present again.
        if (event.type == SDL_RENDER_DEVICE_RESET && texture_) {
            SDL_DestroyTexture(texture_);
            texture_ = nullptr;
        }
        InputEvent e;
        e.type = Type::Expose;
        out.push_back(e);
        return;
    }
    case SDL_QUIT:
    case SDL_APP_TERMINATING: {
        InputEvent e;
        e.type = Type::Quit;
        out.push_back(e);
        return;
    }
    default:
        return;
    }
}

// Adds at most one key event for a press. Plain typing is left out here, as its characters come
// through SDL_TEXTINPUT.
void SdlDisplay::translateKey(const SDL_Event& event, std::vector<InputEvent>& out) {
    using Code = InputEvent::KeyCode;
    const SDL_Keysym& k = event.key.keysym;
    const bool repeat = event.key.repeat != 0;
    // Held editing keys repeat; the others act once per press.
    auto editing = [&](Code code) { out.push_back(key(code)); };
    auto once = [&](Code code) {
        if (!repeat) out.push_back(key(code));
    };
    // The scancodes are tested first, so these two buttons are recognised whatever key symbol
    // comes with them.
    if (k.scancode == SDL_SCANCODE_AC_BACK) return once(Code::Back);
    if (k.scancode == SDL_SCANCODE_MENU) return once(Code::Menu);
    switch (k.sym) {
    case SDLK_ESCAPE:
        return once(Code::Escape);
    case SDLK_AC_BACK:
        return once(Code::Back);
    case SDLK_MENU:
        return once(Code::Menu);
    case SDLK_BACKSPACE:
        return editing(Code::Backspace);
    case SDLK_DELETE:
        return editing(Code::Delete);
    case SDLK_LEFT:
        return editing(Code::Left);
    case SDLK_RIGHT:
        return editing(Code::Right);
    case SDLK_HOME:
        return editing(Code::Home);
    case SDLK_END:
        return editing(Code::End);
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return once(Code::Enter);
    case SDLK_PASTE:
        return once(Code::Paste);
    // A plain v is ordinary text; only with Ctrl, or the GUI key (Command on a Mac), does it mean
    // paste.
    case SDLK_v:
        if ((k.mod & (KMOD_CTRL | KMOD_GUI)) != 0) once(Code::Paste);
        return;
    case SDLK_F11:
        // Without this, holding F11 would flip the window back and forth.
        if (repeat) return;
        setFullscreen(!fullscreen());
        out.push_back(key(Code::Fullscreen));
        return;
    default:
        return;
    }
}

// SDL takes the rectangle in window points, hence the division: x = 200 at a ratio of 2 becomes
// 100. It is set before input starts, so that the system can place its input aids by the field.
void SdlDisplay::startTextInput(int x, int y, int w, int h) {
    double rx = 1, ry = 1;
    pixelRatio(rx, ry);
    SDL_Rect rect{static_cast<int>(x / rx), static_cast<int>(y / ry), static_cast<int>(w / rx),
                  static_cast<int>(h / ry)};
    SDL_SetTextInputRect(&rect);
    SDL_StartTextInput();
}

void SdlDisplay::stopTextInput() { SDL_StopTextInput(); }

std::string SdlDisplay::clipboardText() {
    char* text = SDL_GetClipboardText();
    if (!text) return {};
    // SDL's string belongs to the caller, so it is copied and then released with SDL_free.
    std::string out = text;
    SDL_free(text);
    return out;
}

}  // namespace platform
