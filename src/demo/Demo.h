#pragma once
// A small stage that shows the runtime at work: two rooms joined by a hotspot, a frame-scripted
// animation, a tween, English and Chinese text and a cross-fade made from a snapshot.

namespace demo {

void registerClasses();

}  // namespace demo
