#pragma once
// The answer of the house to a tap on something that looks tappable and does nothing (yet): a
// rattle and a sideways wobble of the object with marks at its sides, and no message. The artwork asks for it by
// laying an invisible tap area named `shake_X` over the object whose instance name is `X`, in the
// same view.
//
// A wobble always ends where the object stood when it began: a tap in the middle of a wobble
// starts it again around that same place.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "runtime/DisplayObject.h"

namespace rt {
class Action;
}

namespace scene {

class ShakeTaps {
public:
    static constexpr const char* kPrefix = "shake_";
    static constexpr const char* kSound = "rattle";
    // How far the object swings each way, in its parent's units, and how long the whole wobble
    // lasts, in seconds.
    // Long and wide enough to catch the eye of a player who looks at the object only once the
    // finger has left it, small enough that the object still reads as fixed in its place.
    static constexpr double kReach = 11;
    static constexpr double kLength = 0.7;
    // The marks that stand at the object's sides while it wobbles, so that a player with the
    // sound off sees the tap answered: two pictures of the artwork, each drawn with its (0, 0)
    // where it touches the object at middle height.
    static constexpr const char* kMarksLeft = "shake_marks_left";
    static constexpr const char* kMarksRight = "shake_marks_right";
    static constexpr const char* kMarksName = "wobble_marks";  // their instance name

    // Whether `name` is a shake area's name, and the instance it shakes ("doorlock").
    static bool isShakeArea(const std::string& name) { return name.rfind(kPrefix, 0) == 0 && name.size() > 6; }
    static std::string shaken(const std::string& name) { return name.substr(6); }

    // Answers a tap on the shake area `areaName` inside `view`: plays the rattle and wobbles the
    // instance it names, found at any depth of the view but not inside a nested view that answers
    // its own shakes. Returns false when the name is no shake area's; a shake area whose object
    // is missing still rattles.
    bool answer(rt::DisplayObject& view, const std::string& areaName);
    // Wobbles one object sideways, with the marks at its sides.
    void wobble(rt::DisplayObject& object);

private:
    struct Running {
        rt::LifeToken life;
        double restX = 0;
        std::shared_ptr<rt::Action> action;
        std::shared_ptr<bool> over;
        std::vector<std::weak_ptr<rt::DisplayObject>> marks;
    };
    void removeMarks(Running& r);
    std::map<const rt::DisplayObject*, Running> running_;
};

// Whether an object of the display answers the shake taps inside it itself (a view of the house
// with code of its own); the scene answers those of the other views.
bool answersShakes(const rt::DisplayObject& o);

}  // namespace scene
