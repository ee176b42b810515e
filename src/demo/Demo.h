#pragma once
// A small stage that shows the runtime at work: two rooms joined by hotspots, a cat whose
// frame scripts loop its idle animation and end its jump, a ball bounced by a tween, English and
// Chinese captions, and a cross-fade between rooms made from a snapshot of the scene.

#include <memory>

#include <nlohmann/json.hpp>

#include "runtime/DisplayObject.h"
#include "runtime/Library.h"

namespace demo {

void registerClasses();
void expectArtwork(rt::Library& library);
// The demo's outermost clip, or null when the artwork lacks it.
std::shared_ptr<rt::DisplayObject> makeDemo(rt::Library& library);
// The demo's state for the automation's dump.
void dump(const rt::DisplayObject& root, nlohmann::json& out);

}  // namespace demo
