#pragma once
// How the automation names what it taps: a path of instance names from the game's outermost
// clip ("mg/r0/back_r1"), or a name found anywhere on the stage; the topmost visible one wins.

#include <string>

#include "app/Program.h"
#include "runtime/DisplayObject.h"

namespace app {

// The game's outermost clip, where paths start (the stage while the game has none).
rt::DisplayObject& gameRoot(Program& program);
// The topmost visible child along a path of instance names from `root`; null when a step of it
// is missing or hidden.
rt::DisplayObject* byPath(rt::DisplayObject& root, const std::string& path);
// The object a tap of that name or path aims at: null unless it and everything it sits in
// are visible.
rt::DisplayObject* shownByName(Program& program, const std::string& nameOrPath);

}  // namespace app
