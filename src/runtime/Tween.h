#pragma once
// Tweens and their composition. A tween drives one numeric property from a start to an end
// value over seconds of the program clock or over frame ticks; `Serial` runs steps one after
// another, `Parallel` together, and `Call` is a step that calls a function.

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "runtime/DisplayObject.h"

namespace rt {

enum class Ease { Linear, QuadInOut };
double applyEase(Ease ease, double t);

// What an update is measured in: milliseconds of the program clock, or frame ticks.
enum class Units { Seconds, Ticks };

class Action {
public:
    virtual ~Action() = default;
    // Advances by `amount` of `units` (milliseconds or ticks). Returns the part of the amount
    // left over once the action has finished, or a negative number while it runs on.
    virtual double update(Units units, double amount) = 0;
    // Puts the action back to its beginning (for a sequence that is started again).
    virtual void begin() {}
    // Called once when the action finishes by itself.
    std::function<void()> onEnd;
    // Set when the action's object is gone or it was stopped: it ends without its notice.
    bool cancelled = false;
    // Set (with `cancelled`) when a newer tween took its property over.
    bool takenOver = false;
};

enum class Prop { X, Y, ScaleX, ScaleY, Scale, Alpha, Rotation, Width, Height };

// A tween of a display object's property started while another still drives that property takes
// over: it starts from the value drawn now (whatever `from` says), and the other ends at once,
// without its `onEnd`.
class Tween : public Action {
public:
    // Drives a property of a display object; the tween ends quietly if the object dies.
    Tween(DisplayObject& target, Prop prop, double from, double to, double duration, Units units,
          Ease ease = Ease::Linear);
    // Drives anything through `apply`; `owner`, when given, ends the tween quietly when it dies.
    Tween(std::function<void(double)> apply, double from, double to, double duration, Units units,
          Ease ease = Ease::Linear, std::optional<LifeToken> owner = {});

    double update(Units units, double amount) override;
    void begin() override;
    double value() const;
    // Whether this tween is driving `prop` of `target` right now (begun, not yet ended).
    bool drives(const DisplayObject* target, Prop prop) const;
    // The object and property this tween drives; null for a tween through a function.
    const DisplayObject* target() const { return target_; }
    Prop prop() const { return prop_; }
    // Takes over the property from the tween driving it now: starts from the drawn value.
    void takeOver();

    double from, to;
    double duration;  // seconds, or ticks
    Units units;
    Ease ease;

private:
    std::function<void(double)> apply_;
    std::optional<LifeToken> owner_;
    double elapsed_ = 0;  // milliseconds or ticks
    const DisplayObject* target_ = nullptr;
    Prop prop_ = Prop::X;
    bool active_ = false;
};

class Call : public Action {
public:
    explicit Call(std::function<void()> fn) : fn_(std::move(fn)) {}
    double update(Units, double amount) override;
    void begin() override { done_ = false; }

private:
    std::function<void()> fn_;
    bool done_ = false;
};

// Waits a while, in seconds or ticks.
class Wait : public Action {
public:
    Wait(double length, Units u) : duration(length), units(u) {}
    double update(Units u, double amount) override;
    void begin() override { elapsed_ = 0; }
    double duration;
    Units units;

private:
    double elapsed_ = 0;
};

class Serial : public Action {
public:
    explicit Serial(std::vector<std::shared_ptr<Action>> list) : steps(std::move(list)) {}
    double update(Units units, double amount) override;
    void begin() override;
    std::vector<std::shared_ptr<Action>> steps;

private:
    size_t index_ = 0;
    bool started_ = false;
};

class Parallel : public Action {
public:
    explicit Parallel(std::vector<std::shared_ptr<Action>> list) : steps(std::move(list)) {}
    double update(Units units, double amount) override;
    void begin() override;
    std::vector<std::shared_ptr<Action>> steps;

private:
    std::vector<bool> done_;
};

// The running actions of a stage.
class Tweens {
public:
    // Starts an action: a tween shows its start value at once.
    std::shared_ptr<Action> start(std::shared_ptr<Action> action);
    void stop(const std::shared_ptr<Action>& action);
    void advance(Units units, double amount);
    size_t running() const { return running_.size(); }
    // Calls `fn` for every tween inside `action` that would begin with it: the action itself, all
    // of a `Parallel`, the first step of a `Serial`.
    static void eachStarting(Action& action, const std::function<void(Tween&)>& fn);
    // Calls `fn` for every tween anywhere inside `action`.
    static void eachTween(Action& action, const std::function<void(Tween&)>& fn);

private:
    std::vector<std::shared_ptr<Action>> running_;
};

}  // namespace rt
