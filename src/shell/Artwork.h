#pragma once
// The game's classes and what its code expects of the artwork.

#include "runtime/Library.h"

namespace shell {

void registerClasses();
// Tells the library every symbol, frame label and instance name the code relies on, so that its
// check reports what the artwork lacks: the screens' objects, every room of the house, and
// every hotspot and arrow of the room graph inside the view of its room.
void expectArtwork(rt::Library& library);

}  // namespace shell
