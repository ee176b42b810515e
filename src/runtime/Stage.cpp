#include "runtime/Stage.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "runtime/Clip.h"

namespace rt {

namespace {
Stage* currentStage = nullptr;

void collectPlaying(DisplayObject& o, std::vector<std::weak_ptr<DisplayObject>>& out) {
    if (o.playsOnTick()) out.push_back(o.weak_from_this());
    for (auto& ch : o.children()) collectPlaying(*ch, out);
}

// Gives the sign of a swipe along one axis, or 0. The move must cover the minimum distance and at
// least half of the move across it, so (60, 100) counts on both axes while (45, 100) counts only
// on the second.
int direction(double along, double across) {
    if (std::fabs(along) < Stage::kSwipeDistance || std::fabs(along) < std::fabs(across) / 2) return 0;
    return along > 0 ? 1 : -1;
}
}  // namespace

Stage::Stage(platform::Clock& c, platform::Random& r) : clock(c), random(r) {
    stageRoot_ = true;
    className = "Stage";
    name = "stage";
    previous_ = currentStage;
    currentStage = this;
    // Ticks are counted from here, so a new stage has none to catch up on.
    tickOrigin_ = clock.nowMs();
    lastTimeUpdate_ = tickOrigin_;
}

Stage::~Stage() {
    if (currentStage == this) currentStage = previous_;
}

Stage& Stage::current() {
    if (!currentStage) throw std::logic_error("no stage has been made yet");
    return *currentStage;
}

bool Stage::exists() { return currentStage != nullptr; }

uint64_t Stage::nextTickAt() const { return tickDueAt(1); }

uint64_t Stage::tickDueAt(uint64_t n) const {
    return tickOrigin_ + static_cast<uint64_t>((ticks_ + n) * 1000 / kFrameRate);
}

namespace {
// A clip whose playhead moves: one that plays and has more than one frame to go to.
bool anyPlaying(const DisplayObject& o) {
    if (o.playsOnTick() && static_cast<const Clip&>(o).totalFrames() > 1) return true;
    for (auto& ch : o.children())
        if (anyPlaying(*ch)) return true;
    return false;
}
}  // namespace

uint64_t Stage::nextWakeAt() const {
    const uint64_t next = nextTickAt();
    if (ticks_ < stirredUntil_ || timers.fired() != firedSeen_ || tweens.running() > 0 || anyPlaying(*this))
        return next;
    uint64_t until = UINT64_MAX;
    if (!timers.ticksWait(until)) return next;
    return std::min(until, timers.nextDue());
}

void Stage::update(int maxTicks) {
    uint64_t t = now();
    int ran = 0;
    auto advanceTime = [this](uint64_t to) {
        // The times are unsigned, so going back would wrap to a huge step; timers are still
        // checked when no time has passed.
        if (to > lastTimeUpdate_) {
            tweens.advance(Units::Seconds, static_cast<double>(to - lastTimeUpdate_));
            lastTimeUpdate_ = to;
        }
        timers.runDue(to);
    };
    for (;;) {
        uint64_t due = nextTickAt();
        if (due > t) break;
        advanceTime(due);
        // The count of ticks done is kept and just the origin moves: with 90 ticks done and t at
        // 10000, the origin becomes 7000 and the next tick is due at 10033.
        if (ran >= maxTicks) {
            // Fallen behind: start counting ticks afresh from now.
            tickOrigin_ = t - static_cast<uint64_t>(ticks_ * 1000 / kFrameRate);
            break;
        }
        tick();
        ++ran;
    }
    advanceTime(t);
}

void Stage::catchUp() {
    catchingUp_ = true;
    update();
    catchingUp_ = false;
}

void Stage::tick() {
    // Clips made during this tick (by a frame script, say) show their first frame and only
    // advance from the next tick on.
    std::vector<std::weak_ptr<DisplayObject>> playing;
    collectPlaying(*this, playing);
    // What moved in this tick keeps the game awake a little after it stops, for whatever
    // reacts to its end.
    uint64_t waitUntil = UINT64_MAX;
    if (tweens.running() > 0 || !timers.ticksWait(waitUntil) ||
        std::any_of(playing.begin(), playing.end(), [](const std::weak_ptr<DisplayObject>& w) {
            auto o = w.lock();
            return o && static_cast<Clip*>(o.get())->totalFrames() > 1;
        }))
        stirredUntil_ = ticks_ + 1 + kStirTicks;
    for (auto& w : playing) {
        auto o = w.lock();
        if (!o || o->stage() != this) continue;
        auto* c = static_cast<Clip*>(o.get());
        if (c->isPlaying()) c->advance();
    }
    timers.runTicks();
    tweens.advance(Units::Ticks, 1);
    ++ticks_;
    if (timers.fired() != firedSeen_) {
        firedSeen_ = timers.fired();
        stirredUntil_ = ticks_ + kStirTicks;
    }
}

// A result with `hit` but no `target` means that something covers the point without being a target
// itself. It still ends the search among the siblings below, and a parent may claim it: a shape,
// which is not interactive, inside an interactive clip makes the clip the target.
Stage::HitResult Stage::hitTarget(DisplayObject& o, Point sp) {
    if (!o.visible) return {};
    // An object squeezed flat (scaled to 0) covers nothing, and neither do its children.
    const Matrix m = o.globalMatrix();
    if (!m.invertible()) return {};
    Point local = m.inverted().apply(sp);
    if (o.scrollRect && !o.scrollRect->contains(local)) return {};
    HitResult r;
    const auto& kids = o.children();
    // Later children are painted on top, so the search runs from the last one down.
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
        HitResult cr = hitTarget(**it, sp);
        if (cr.hit) {
            r = cr;
            break;
        }
    }
    if (!r.hit && o.hitContent(local)) r.hit = true;
    if (!r.hit) return {};
    if (r.target && o.tapChildren) return r;
    // An object that takes no taps lets them through to whatever lies below it.
    if (!o.tapEnabled) return {};
    // The hit lands on this object: on its own content, on a child that is no target, or on a
    // child whose taps this object takes as its own.
    if (o.interactive()) return {true, &o};
    return {true, nullptr};
}

DisplayObject* Stage::tapTarget(Point p) {
    HitResult r = hitTarget(*this, p);
    return r.target ? r.target : this;
}

void Stage::deliverPointer(EventType type, DisplayObject* target, Point p) {
    Event e;
    e.type = type;
    e.stagePoint = p;
    target->dispatch(e);
}

void Stage::pointerDown(Point p, int pointerId) {
    DisplayObject* t = tapTarget(p);
    // Runs before the press is delivered, so a newly pressed field can take the focus in its own
    // listener after the old one has given it up.
    if (focus_ && dynamic_cast<TextInputClient*>(t) != focus_) blur(focus_);
    presses_[pointerId] = {p, now(), t->weak_from_this(), false, t == this};
    deliverPointer(EventType::PointerDown, t, p);
}

void Stage::pointerMove(Point p, int pointerId) {
    auto it = presses_.find(pointerId);
    // The mark stays set: a press that wanders 20 pixels away and comes back is no longer a tap.
    if (it != presses_.end() && distance(p, it->second.start) > kTapSlop) it->second.moved = true;
}

void Stage::pointerUp(Point p, int pointerId) {
    auto it = presses_.find(pointerId);
    DisplayObject* t = tapTarget(p);
    std::shared_ptr<DisplayObject> keep = t->weak_from_this().lock();
    deliverPointer(EventType::PointerUp, t, p);
    if (it == presses_.end()) return;
    Press press = it->second;
    presses_.erase(it);
    // The stage itself is not owned through a shared pointer; everything else is.
    std::shared_ptr<DisplayObject> pressed = press.onStage ? nullptr : press.target.lock();
    DisplayObject* pressedObject = press.onStage ? this : pressed.get();
    if (!pressedObject) return;

    double dx = p.x - press.start.x, dy = p.y - press.start.y;
    if (static_cast<double>(now() - press.at) <= kSwipeMs) {
        int sx = direction(dx, dy), sy = direction(dy, dx);
        if (sx != 0 || sy != 0) {
            if (pressedObject->stage() != this) return;
            Event e;
            e.type = EventType::Swipe;
            e.stagePoint = press.start;
            e.dx = sx;
            e.dy = sy;
            pressedObject->dispatch(e);
            return;
        }
    }
    if (press.moved || distance(p, press.start) > kTapSlop) return;
    // A tap needs the press and the release on the same object, as things stand at the release:
    // an object blocked meanwhile takes no tap.
    t = tapTarget(p);
    if (t != pressedObject) return;

    Event e;
    e.stagePoint = p;
    auto last = lastTap_.target.lock();
    if (t->doubleTapEnabled && last && last.get() == t && static_cast<double>(now() - lastTap_.at) <= kDoubleTapMs &&
        distance(p, lastTap_.where) <= kDoubleTapDistance) {
        lastTap_ = {};
        e.type = EventType::DoubleTap;
    } else {
        lastTap_ = {t->weak_from_this(), now(), p};
        lastTapAt_ = lastTap_.at;
        e.type = EventType::Tap;
    }
    t->dispatch(e);
}

bool Stage::key(const std::string& keyName) {
    Event e;
    e.type = EventType::Key;
    e.key = keyName;
    bool prevented = dispatch(e);
    if (!prevented && (keyName == "back" || keyName == "exit") && onDefaultQuit) onDefaultQuit();
    return prevented;
}

void Stage::activate() {
    Event e;
    e.type = EventType::Activate;
    dispatch(e);
}

void Stage::deactivate() {
    Event e;
    e.type = EventType::Deactivate;
    dispatch(e);
}

void Stage::resize(int width, int height) {
    // Stored before the event goes out, so listeners read the new size.
    surfaceWidth = width;
    surfaceHeight = height;
    Event e;
    e.type = EventType::Resize;
    dispatch(e);
}

void Stage::textInput(const std::string& utf8) {
    if (focus_) focus_->insertText(utf8);
}

void Stage::textEditing(const std::string& utf8, int cursor) {
    if (focus_) focus_->setComposition(utf8, cursor);
}

void Stage::editKey(platform::InputEvent::KeyCode k) {
    if (focus_) focus_->editKey(k);
}

void Stage::focus(TextInputClient* client) {
    if (focus_ == client) return;
    // The old client hears of its loss first, so the text input callback gets its "off" before the
    // "on" for the new field.
    if (focus_) blur(focus_);
    focus_ = client;
    if (!client) return;
    client->focusChanged(true);
    if (onTextInputChange) onTextInputChange(true, client->inputRect());
}

void Stage::blur(TextInputClient* client) {
    // A client that no longer holds the focus cannot take it from the one that does.
    if (!client || focus_ != client) return;
    // Cleared before the notices, so a blur of the same client from inside them returns at once.
    focus_ = nullptr;
    client->focusChanged(false);
    if (onTextInputChange) onTextInputChange(false, {});
}

bool Stage::pointerOverButton(Point p) {
    // Walks up from the target, so a target nested inside a button counts as the button.
    for (DisplayObject* o = tapTarget(p); o; o = o->parent())
        if (o->buttonMode) return true;
    return false;
}

void Stage::handle(const platform::InputEvent& e) {
    using T = platform::InputEvent::Type;
    using K = platform::InputEvent::KeyCode;
    stirredUntil_ = ticks_ + kStirTicks;
    switch (e.type) {
        case T::PointerDown: pointerDown({e.x, e.y}, e.pointerId); break;
        case T::PointerMove: pointerMove({e.x, e.y}, e.pointerId); break;
        case T::PointerUp: pointerUp({e.x, e.y}, e.pointerId); break;
        case T::Key:
            switch (e.key) {
                case K::Back:
                    // With a field focused, the back key first gives up the focus.
                    if (focus_) {
                        blur(focus_);
                        break;
                    }
                    key("back");
                    break;
                case K::Escape:
                    if (focus_) {
                        blur(focus_);
                        break;
                    }
                    // Unhandled, Escape is the back key: a game that knows no Escape keeps it.
                    if (!key("escape")) key("back");
                    break;
                case K::Menu: key("menu"); break;
                case K::Exit: key("exit"); break;
                case K::Fullscreen:
                case K::None: break;
                default: editKey(e.key); break;
            }
            break;
        case T::TextInput: textInput(e.text); break;
        case T::TextEditing: textEditing(e.text, e.cursor); break;
        case T::Activate: activate(); break;
        case T::Deactivate: deactivate(); break;
        case T::Resize: resize(e.width, e.height); break;
        case T::Quit:
        case T::Expose: break;
    }
}

}  // namespace rt
