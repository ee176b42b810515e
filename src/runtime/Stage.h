#pragma once
// The root of the display tree and the one place that owns time and input: it turns presses and
// releases into taps, double taps and swipes, runs the 30 ticks a second that play clips and
// drive tick handlers, fires interval timers and advances tweens.

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/Platform.h"
#include "runtime/DisplayObject.h"
#include "runtime/Sounds.h"
#include "runtime/Timers.h"
#include "runtime/Tween.h"

namespace rt {

// An object that takes typed text while it has the focus (an input text field).
class TextInputClient {
public:
    virtual ~TextInputClient() = default;
    virtual void insertText(const std::string& utf8) = 0;
    virtual void setComposition(const std::string& utf8, int cursor) = 0;
    virtual void editKey(platform::InputEvent::KeyCode key) = 0;
    // Where the field stands on the stage, for the input method's window.
    virtual Rect inputRect() const = 0;
    virtual void focusChanged(bool focused) = 0;
};

class Stage : public DisplayObject {
public:
    static constexpr int kFrameRate = 30;
    static constexpr double kTapSlop = 12;           // device pixels a press may move and still tap
    static constexpr double kDoubleTapMs = 300;
    static constexpr double kDoubleTapDistance = 20;
    static constexpr double kSwipeDistance = 40;     // device pixels along an axis
    static constexpr double kSwipeMs = 800;

    Stage(platform::Clock& clock, platform::Random& random);
    ~Stage() override;

    // The stage that game code reaches when it has no object at hand; the last one made.
    static Stage& current();
    static bool exists();
    // The current stage, or null where there is none (code that runs in tests without one).
    static Stage* currentOrNull() { return exists() ? &current() : nullptr; }

    platform::Clock& clock;
    platform::Random& random;
    // The sounds of the library; null where the program plays none.
    Sounds* sounds = nullptr;
    uint64_t now() const { return clock.nowMs(); }
    double nextRandom() { return random.next(); }

    // Drawing surface size in device pixels, set by the program from its display.
    int surfaceWidth = 0, surfaceHeight = 0;
    // The stage as last drawn on the surface, in device pixels, or null before the first; set by
    // whoever draws the stage. A transition can start from it without drawing anything again.
    const gfx::Surface* shownFrame = nullptr;
    // Width of the whole screen in device pixels; 0 when unknown.
    int fullScreenWidth = 0;

    // --- Time -----------------------------------------------------------------------------
    Timers timers;
    Tweens tweens;
    uint64_t ticksDone() const { return ticks_; }
    // When the stage last sent a tap (a double tap's second half aside), on its clock.
    uint64_t lastTapAt() const { return lastTapAt_; }
    // Runs everything that is due up to the clock's present reading: timers and clock-driven
    // tweens, and the frame ticks that have come due. At most `maxTicks` ticks run in one call;
    // the rest are dropped, as a display drops frames when it falls behind.
    void update(int maxTicks = 1000000);
    // One frame tick right now: playing clips advance and run their frame scripts, tick handlers
    // run, tick-driven tweens advance.
    void tick();
    // Runs every tick that came due while the game slept (see nextWakeAt), however many: they
    // are ticks in which nothing moved, and `catchingUp` is true while they run, so that a
    // handler can leave out work that only matters when something changed.
    void catchUp();
    bool catchingUp() const { return catchingUp_; }
    // When the next tick is due, in program-clock milliseconds.
    uint64_t nextTickAt() const;
    // When the `n`-th tick from now (1 for the next) is due.
    uint64_t tickDueAt(uint64_t n) const;
    // By when `update` must run again for the game to go on as if every tick had run on time:
    // the next tick while anything moves (a clip plays, a tween runs, a tick handler needs every
    // tick, or input or a timer has just stirred things), else the earliest timer or tick a
    // handler asks for (UINT64_MAX when nothing waits at all). A loop may sleep until then, or
    // until input comes, and then catch up every tick due in one `update`.
    uint64_t nextWakeAt() const;

    TimerId setInterval(double ms, std::function<void()> fn, std::optional<LifeToken> owner = {}) {
        return timers.every(now(), ms, std::move(fn), std::move(owner));
    }
    TimerId setTimeout(double ms, std::function<void()> fn, std::optional<LifeToken> owner = {}) {
        return timers.after(now(), ms, std::move(fn), std::move(owner));
    }
    TimerId onTick(std::function<void()> fn, std::optional<LifeToken> owner = {},
                   std::function<uint64_t()> needsTickAt = {}) {
        return timers.everyTick(std::move(fn), std::move(owner), std::move(needsTickAt));
    }
    void clearTimer(TimerId id) { timers.cancel(id); }
    std::shared_ptr<Action> startTween(std::shared_ptr<Action> a) { return tweens.start(std::move(a)); }

    // --- Input ----------------------------------------------------------------------------
    // The object a tap at this stage point would go to: the deepest visible interactive object
    // whose painted shape covers it, after tap blocking. The stage itself when nothing else.
    DisplayObject* tapTarget(Point stagePoint);
    void pointerDown(Point p, int pointerId = 0);
    void pointerMove(Point p, int pointerId = 0);
    void pointerUp(Point p, int pointerId = 0);
    // A device key ("back", "menu", "exit"). Returns true if a listener suppressed the default.
    bool key(const std::string& name);
    void activate();
    void deactivate();
    void resize(int width, int height);
    // Text from the keyboard or the input method, for the focused field.
    void textInput(const std::string& utf8);
    void textEditing(const std::string& utf8, int cursor);
    void editKey(platform::InputEvent::KeyCode key);
    // Feeds one platform event to the stage.
    void handle(const platform::InputEvent& e);

    void focus(TextInputClient* client);
    void blur(TextInputClient* client);
    TextInputClient* focused() const { return focus_; }
    // Told when text input should start (with the field's place) or stop.
    std::function<void(bool on, Rect where)> onTextInputChange;
    // The platform's clipboard, for pasting into a field; may be unset.
    std::function<std::string()> clipboardText;
    // What the back and exit keys do when no listener prevents it (quit the app).
    std::function<void()> onDefaultQuit;
    // Whether the pointer is over an object that asks for the hand pointer.
    bool pointerOverButton(Point p);

private:
    struct Press {
        Point start;
        uint64_t at = 0;
        std::weak_ptr<DisplayObject> target;
        bool moved = false;
        bool onStage = false;  // pressed on the stage itself
    };
    struct HitResult {
        bool hit = false;
        DisplayObject* target = nullptr;
    };
    HitResult hitTarget(DisplayObject& o, Point stagePoint);
    void deliverPointer(EventType type, DisplayObject* target, Point p);

    std::map<int, Press> presses_;
    struct LastTap {
        std::weak_ptr<DisplayObject> target;
        uint64_t at = 0;
        Point where;
    } lastTap_;
    uint64_t lastTapAt_ = 0;
    TextInputClient* focus_ = nullptr;
    // After input or a timer, the game runs a few ticks before it may sleep, so that what
    // reacts to a change on the next tick (the run kept on disk, say) sees it on time.
    static constexpr uint64_t kStirTicks = 2;
    uint64_t stirredUntil_ = 0;  // the tick count up to which the game stays awake
    uint64_t firedSeen_ = 0;     // timers fired when that was last looked at
    bool catchingUp_ = false;
    uint64_t ticks_ = 0;
    uint64_t tickOrigin_ = 0;
    uint64_t lastTimeUpdate_ = 0;
    Stage* previous_ = nullptr;
};

}  // namespace rt
