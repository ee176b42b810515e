/*
 * Moves values over time and composes such moves into sequences and groups. Time enters through
 * Tweens::advance and passes down the tree of actions; each update returns a negative number while
 * still running, or the unused part of the amount once finished, which a sequence hands to its
 * next step. Cancelled actions also count as finished, but their notice is skipped. Starting an
 * action first cancels running tweens of the same property, then begins the new one from the
 * current value.
 */
#include "runtime/Tween.h"

#include <algorithm>

namespace rt {

double applyEase(Ease ease, double t) {
    t = std::clamp(t, 0.0, 1.0);
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::QuadInOut:
            // The halves mirror each other and meet at 0.5: t = 0.25 gives 0.125 and t = 0.75
            // gives 0.875.
            return t < 0.5 ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
    }
    return t;
}

namespace {
double propertyValue(const DisplayObject& o, Prop prop) {
    switch (prop) {
        case Prop::X: return o.x;
        case Prop::Y: return o.y;
        case Prop::ScaleX: return o.scaleX;
        case Prop::ScaleY: return o.scaleY;
        // Read from the x axis alone, so a take-over starts from scaleX even when scaleY differs.
        case Prop::Scale: return o.scaleX;
        case Prop::Alpha: return o.alpha;
        case Prop::Rotation: return o.rotation;
        case Prop::Width: return o.width();
        case Prop::Height: return o.height();
    }
    return 0;
}

// Properties that share a value: a tween of the scale takes over from one of either axis.
bool sameProperty(Prop a, Prop b) {
    if (a == b) return true;
    auto scale = [](Prop p) { return p == Prop::Scale || p == Prop::ScaleX || p == Prop::ScaleY; };
    // ScaleX and ScaleY can run side by side, since neither writes the other's value; Scale
    // conflicts with both.
    return scale(a) && scale(b) && (a == Prop::Scale || b == Prop::Scale);
}

std::function<void(double)> propertySetter(DisplayObject& o, Prop prop) {
    // The setters hold a bare pointer, so the tween must check its life token before each call, as
    // begin and update do.
    DisplayObject* p = &o;
    switch (prop) {
        case Prop::X: return [p](double v) { p->x = v; };
        case Prop::Y: return [p](double v) { p->y = v; };
        case Prop::ScaleX: return [p](double v) { p->scaleX = v; };
        case Prop::ScaleY: return [p](double v) { p->scaleY = v; };
        case Prop::Scale: return [p](double v) { p->setScale(v); };
        case Prop::Alpha: return [p](double v) { p->alpha = v; };
        case Prop::Rotation: return [p](double v) { p->rotation = v; };
        case Prop::Width: return [p](double v) { p->setWidth(v); };
        case Prop::Height: return [p](double v) { p->setHeight(v); };
    }
    return [](double) {};
}
}  // namespace

Tween::Tween(DisplayObject& target, Prop prop, double from_, double to_, double duration_, Units units_, Ease ease_)
    : Tween(propertySetter(target, prop), from_, to_, duration_, units_, ease_, target.life()) {
    target_ = &target;
    prop_ = prop;
}

bool Tween::drives(const DisplayObject* target, Prop prop) const {
    // The life check matters beside the address comparison, because a new object may occupy the
    // address of a dead one.
    return active_ && !cancelled && target_ && target_ == target && sameProperty(prop_, prop) && owner_ &&
           !owner_->expired();
}

void Tween::takeOver() {
    // Replaces only the start value, so it must run before begin, which applies it; the end value
    // and duration stay.
    if (target_ && owner_ && !owner_->expired()) from = propertyValue(*target_, prop_);
}

Tween::Tween(std::function<void(double)> apply, double from_, double to_, double duration_, Units units_, Ease ease_,
             std::optional<LifeToken> owner)
    : from(from_), to(to_), duration(duration_), units(units_), ease(ease_), apply_(std::move(apply)),
      owner_(std::move(owner)) {}

double Tween::value() const {
    double total = units == Units::Seconds ? duration * 1000.0 : duration;
    // A length of zero counts as complete, which also avoids dividing by zero.
    double t = total <= 0 ? 1.0 : elapsed_ / total;
    return from + (to - from) * applyEase(ease, t);
}

void Tween::begin() {
    elapsed_ = 0;
    if (owner_ && owner_->expired()) {
        cancelled = true;
        return;
    }
    active_ = true;
    apply_(from);
}

double Tween::update(Units u, double amount) {
    if (cancelled) {
        // Stopped or taken over: it ends here and drives nothing more.
        active_ = false;
        // Zero rather than a negative number, so an enclosing sequence moves on to its next step
        // instead of waiting forever.
        return 0;
    }
    if (owner_ && owner_->expired()) {
        cancelled = true;
        active_ = false;
        return 0;
    }
    double total = units == Units::Seconds ? duration * 1000.0 : duration;
    if (u != units) {
        // A zero-length tween ends on whatever update comes first.
        if (total > 0) return -1;
        apply_(to);
        active_ = false;
        return amount;
    }
    elapsed_ += amount;
    if (elapsed_ >= total) {
        // With a total of 500, 490 elapsed and 16 more, 6 is left over for whatever follows.
        double left = elapsed_ - total;
        elapsed_ = total;
        // Applies the end value itself, so the last step lands on it exactly, without rounding
        // from the interpolation.
        apply_(to);
        active_ = false;
        return left;
    }
    apply_(value());
    return -1;
}

double Call::update(Units, double amount) {
    if (!done_) {
        // Set before the call, so an update made from inside the function cannot call it again.
        done_ = true;
        fn_();
    }
    // A call takes no time, so the whole amount passes on.
    return amount;
}

double Wait::update(Units u, double amount) {
    double total = units == Units::Seconds ? duration * 1000.0 : duration;
    // As with a tween, the other unit leaves the wait running unless its length is zero.
    if (u != units) return total > 0 ? -1 : amount;
    elapsed_ += amount;
    return elapsed_ >= total ? elapsed_ - total : -1;
}

void Serial::begin() {
    index_ = 0;
    started_ = true;
    if (!steps.empty()) steps[0]->begin();
}

double Serial::update(Units units, double amount) {
    if (!started_) begin();
    while (index_ < steps.size()) {
        auto& step = steps[index_];
        // One update can cross several steps: 130 ms given to a 100 ms wait ends it with 30 left,
        // and the next step begins and receives those 30 at once.
        double left = step->update(units, amount);
        if (left < 0) return -1;
        if (step->onEnd && !step->cancelled) step->onEnd();
        ++index_;
        if (index_ < steps.size()) steps[index_]->begin();
        amount = left;
    }
    return amount;
}

void Parallel::begin() {
    done_.assign(steps.size(), false);
    for (auto& s : steps) s->begin();
}

double Parallel::update(Units units, double amount) {
    // Starts a group that was never begun, or whose number of steps has changed since.
    if (done_.size() != steps.size()) begin();
    double least = amount;
    bool all = true;
    for (size_t i = 0; i < steps.size(); ++i) {
        if (done_[i]) continue;
        double left = steps[i]->update(units, amount);
        if (left < 0) {
            all = false;
            continue;
        }
        done_[i] = true;
        // The group ends with its slowest step: 160 ms given to steps of 100 and 150 leaves 60 and
        // 10, so 10 is returned.
        least = std::min(least, left);
        if (steps[i]->onEnd && !steps[i]->cancelled) steps[i]->onEnd();
    }
    // When every step ended without its notice because their objects are gone, so does the
    // whole; steps taken over by newer tweens still leave the group to end as it would.
    if (all && !steps.empty() &&
        std::all_of(steps.begin(), steps.end(), [](auto& s) { return s->cancelled && !s->takenOver; }))
        cancelled = true;
    return all ? least : -1;
}

void Tweens::eachStarting(Action& action, const std::function<void(Tween&)>& fn) {
    if (auto* t = dynamic_cast<Tween*>(&action)) {
        fn(*t);
    } else if (auto* p = dynamic_cast<Parallel*>(&action)) {
        for (auto& s : p->steps) eachStarting(*s, fn);
    } else if (auto* q = dynamic_cast<Serial*>(&action); q && !q->steps.empty()) {
        // Later steps have not begun yet, so they must not take a property over now.
        eachStarting(*q->steps.front(), fn);
    }
}

void Tweens::eachTween(Action& action, const std::function<void(Tween&)>& fn) {
    if (auto* t = dynamic_cast<Tween*>(&action)) {
        fn(*t);
    } else if (auto* p = dynamic_cast<Parallel*>(&action)) {
        for (auto& s : p->steps) eachTween(*s, fn);
    } else if (auto* q = dynamic_cast<Serial*>(&action)) {
        for (auto& s : q->steps) eachTween(*s, fn);
    }
}

std::shared_ptr<Action> Tweens::start(std::shared_ptr<Action> action) {
    // The take-over: whatever drives a property the new action is about to drive ends now, and
    // the new one starts from the value drawn.
    eachStarting(*action, [this](Tween& fresh) {
        if (!fresh.target()) return;
        bool took = false;
        for (auto& a : running_) {
            // Searches whole trees, since the driving tween may be deep in a sequence; drives()
            // passes over steps that have not begun or have ended.
            eachTween(*a, [&](Tween& old) {
                if (&old == &fresh || !old.drives(fresh.target(), fresh.prop())) return;
                old.cancelled = true;
                old.takenOver = true;
                took = true;
            });
        }
        // Must come before begin below, which would overwrite the drawn value with the original
        // start value.
        if (took) fresh.takeOver();
    });
    action->begin();
    running_.push_back(action);
    return action;
}

void Tweens::stop(const std::shared_ptr<Action>& action) {
    // The flag is needed besides the removal: when an action is stopped from within its own
    // update, advance sees it and skips the notice.
    action->cancelled = true;
    std::erase(running_, action);
}

void Tweens::advance(Units units, double amount) {
    // Notices may start or stop tweens: walk a copy.
    auto now = running_;
    for (auto& a : now) {
        // An earlier action in this pass may have stopped this one. Actions started during the
        // pass are not in the copy and first advance on the next call.
        if (std::find(running_.begin(), running_.end(), a) == running_.end()) continue;
        double left = a->cancelled ? 0 : a->update(units, amount);
        if (left < 0 && !a->cancelled) continue;
        // Removed before the notice, so onEnd sees a list without the finished action.
        std::erase(running_, a);
        if (!a->cancelled && a->onEnd) a->onEnd();
    }
}

}  // namespace rt
