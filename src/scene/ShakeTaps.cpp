#include "scene/ShakeTaps.h"

#include <deque>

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

void ShakeTaps::wobble(rt::DisplayObject& object) {
    rt::Stage* stage = rt::Stage::currentOrNull();
    if (!stage) return;
    // Forget the wobbles that are over, whose object is gone, or that something else moved on.
    for (auto it = running_.begin(); it != running_.end();)
        it = it->second.life.expired() || *it->second.over || it->second.action->cancelled ? running_.erase(it)
                                                                                          : std::next(it);

    double rest = object.x;
    auto was = running_.find(&object);
    if (was != running_.end()) {
        rest = was->second.restX;
        stage->tweens.stop(was->second.action);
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
    auto action = std::make_shared<rt::Serial>(std::move(steps));
    auto over = std::make_shared<bool>(false);
    action->onEnd = [over] { *over = true; };
    running_[&object] = Running{object.life(), rest, action, over};
    stage->startTween(action);
}

}  // namespace scene
