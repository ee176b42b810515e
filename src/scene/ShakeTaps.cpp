#include "scene/ShakeTaps.h"

#include <algorithm>
#include <deque>

#include "runtime/Clip.h"
#include "runtime/Library.h"
#include "runtime/Stage.h"
#include "runtime/Tween.h"
#include "scene/Room.h"

namespace scene {

bool answersShakes(const rt::DisplayObject& o) {
    auto* room = dynamic_cast<const Room*>(&o);
    return room && room->answersShakes();
}

namespace {

// The object of that instance name nearest the top of the view, not inside a nested view that
// answers its own shakes.
rt::DisplayObject* findInView(rt::DisplayObject& view, const std::string& name) {
    std::deque<rt::DisplayObject*> next{&view};
    while (!next.empty()) {
        rt::DisplayObject* at = next.front();
        next.pop_front();
        for (auto& c : at->children()) {
            if (c->name == name) return c.get();
            if (!answersShakes(*c)) next.push_back(c.get());
        }
    }
    return nullptr;
}

}  // namespace

bool ShakeTaps::answer(rt::DisplayObject& view, const std::string& areaName) {
    if (!isShakeArea(areaName)) return false;
    rt::Stage* stage = rt::Stage::currentOrNull();
    if (stage && stage->sounds) stage->sounds->play(kSound);
    if (auto* object = findInView(view, shaken(areaName))) wobble(*object);
    return true;
}

namespace {

// The library that built the object or its nearest clip ancestor.
rt::Library* libraryOf(rt::DisplayObject& object) {
    for (rt::DisplayObject* o = &object; o; o = o->parent())
        if (auto* c = dynamic_cast<rt::Clip*>(o); c && c->library()) return c->library();
    return nullptr;
}

}  // namespace

void ShakeTaps::removeMarks(Running& r) {
    for (auto& m : r.marks)
        if (auto mark = m.lock(); mark && mark->parent()) mark->removeFromParent();
    r.marks.clear();
}

void ShakeTaps::wobble(rt::DisplayObject& object) {
    rt::Stage* stage = rt::Stage::currentOrNull();
    if (!stage) return;
    // Forget the wobbles that are over, whose object is gone, or that something else moved on.
    for (auto it = running_.begin(); it != running_.end();) {
        const bool done = it->second.life.expired() || *it->second.over || it->second.action->cancelled;
        if (done) removeMarks(it->second);
        it = done ? running_.erase(it) : std::next(it);
    }

    double rest = object.x;
    auto was = running_.find(&object);
    if (was != running_.end()) {
        rest = was->second.restX;
        stage->tweens.stop(was->second.action);
        removeMarks(was->second);
    }
    // Out to one side, over to the other, smaller each swing, and home.
    const double swings[] = {kReach, -kReach, kReach * 0.6, -kReach * 0.3, 0};
    const double step = kLength / std::size(swings);
    std::vector<std::shared_ptr<rt::Action>> steps;
    double from = object.x;
    for (double s : swings) {
        steps.push_back(std::make_shared<rt::Tween>(object, rt::Prop::X, from, rest + s, step, rt::Units::Seconds,
                                                    rt::Ease::QuadInOut));
        from = rest + s;
    }
    auto wobbling = std::make_shared<rt::Serial>(std::move(steps));

    // The marks: at the object's left and right edges where it stands at rest, in its parent, just
    // above it; they fade in at once and out over the second half of the wobble.
    std::vector<std::weak_ptr<rt::DisplayObject>> marks;
    std::vector<std::shared_ptr<rt::Action>> fades;
    rt::DisplayObject* parent = object.parent();
    rt::Library* library = libraryOf(object);
    const rt::Rect box = object.bounds();
    if (parent && library && !box.empty()) {
        rt::Matrix m = object.matrix();
        m.tx += rest - object.x;  // where it stands at rest, also when tapped mid-wobble
        const rt::Rect at = m.apply(box);
        // Marks in proportion to the object, within reason: a keyhole and a wardrobe both get
        // marks a player sees, and neither gets marks larger than a hand.
        const double size = std::clamp(at.height / 110.0, 0.45, 1.2);
        const double gap = 4;
        const std::pair<const char*, double> sides[] = {{kMarksLeft, at.x - gap}, {kMarksRight, at.x + at.width + gap}};
        for (auto [symbol, x] : sides) {
            auto mark = library->make(symbol);
            if (!mark) continue;
            mark->name = kMarksName;
            mark->tapEnabled = false;
            mark->x = x;
            mark->y = at.y + at.height / 2;
            mark->setScale(size);
            parent->addChildAt(mark, static_cast<size_t>(parent->childIndex(&object) + 1));
            marks.push_back(mark);
            fades.push_back(std::make_shared<rt::Serial>(std::vector<std::shared_ptr<rt::Action>>{
                std::make_shared<rt::Wait>(kLength / 2, rt::Units::Seconds),
                std::make_shared<rt::Tween>(*mark, rt::Prop::Alpha, 1, 0, kLength / 2, rt::Units::Seconds)}));
        }
    }
    fades.push_back(wobbling);
    auto action = std::make_shared<rt::Parallel>(std::move(fades));
    auto over = std::make_shared<bool>(false);
    running_[&object] = Running{object.life(), rest, action, over, marks};
    // The tween may outlive this object's view: its end touches nothing but its own marks.
    action->onEnd = [over, marks] {
        *over = true;
        for (auto& m : marks)
            if (auto mark = m.lock(); mark && mark->parent()) mark->removeFromParent();
    };
    stage->startTween(action);
}

}  // namespace scene
