#pragma once
// Events of the display tree: taps and gestures that bubble from the tapped object to the root,
// and notices of the stage (keys, app activation, resize) and of an object's own life.

#include <cstdint>
#include <functional>
#include <string>

#include "runtime/Geometry.h"

namespace rt {

class DisplayObject;

enum class EventType {
    Tap,           // press and release on the same object (bubbles)
    DoubleTap,     // second tap within 300 ms and 20 px on an object that enables it (bubbles)
    Swipe,         // a quick stroke; `dx`, `dy` are -1, 0 or +1 (bubbles)
    PointerDown,   // (bubbles)
    PointerUp,     // (bubbles)
    Added,         // the object became part of the stage's tree
    Removed,       // the object is about to leave the stage's tree
    Key,           // a device key on the stage: `key` is "back", "menu" or "exit"
    Activate,      // the app came to the foreground (stage)
    Deactivate,    // the app went to the background (stage)
    Resize,        // the drawing surface changed size (stage)
    Frame,         // sent to a clip after its playhead entered a new frame and its script ran
    Progress,      // the packaged content loaded a further part: `bytesLoaded` of `bytesTotal` (stage)
    Complete,      // all the packaged content is loaded (stage)
};

struct Event {
    EventType type = EventType::Tap;
    DisplayObject* target = nullptr;         // where the event started
    DisplayObject* currentTarget = nullptr;  // whose listener runs now
    std::string targetName;                  // the target's instance name
    Point stagePoint;                        // where on the stage, in device pixels
    Point localPoint;                        // the same point in currentTarget's coordinates
    int dx = 0, dy = 0;                      // swipe directions
    std::string key;                         // for Key events
    uint64_t bytesLoaded = 0, bytesTotal = 0;  // for Progress events
    bool defaultPrevented = false;
    bool propagationStopped = false;

    void preventDefault() { defaultPrevented = true; }
    void stopPropagation() { propagationStopped = true; }
    bool bubbles() const {
        return type == EventType::Tap || type == EventType::DoubleTap || type == EventType::Swipe ||
               type == EventType::PointerDown || type == EventType::PointerUp;
    }
};

using Listener = std::function<void(Event&)>;
using ListenerId = uint64_t;

}  // namespace rt
