#pragma once
// What the program plays: binds the game's classes to the artwork and makes its outermost clip.

#include <memory>

#include "runtime/DisplayObject.h"

namespace app {

class Program;

void registerGameClasses();
std::shared_ptr<rt::DisplayObject> makeGame(Program& program);

}  // namespace app
