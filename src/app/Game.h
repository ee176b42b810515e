#pragma once
// What the program plays: binds the game's classes to the artwork and makes its outermost clip.

#include <memory>

#include "runtime/DisplayObject.h"
#include "runtime/Library.h"

namespace app {

class Program;

void registerGameClasses();
// Tells the library what the game's code expects of the artwork, so that its check can report
// what is missing.
void expectArtwork(rt::Library& library);
std::shared_ptr<rt::DisplayObject> makeGame(Program& program);

}  // namespace app
