#pragma once
// A room view that needs more than the scene's tables. It stops on its own first frame when made;
// once on the display it runs `init` once. What it knows of the game around it, it finds in its
// library's context (see rt::Context) from its constructor on.

#include "runtime/Clip.h"

namespace scene {

class Room : public rt::Clip {
public:
    explicit Room(const rt::ClipInit& init);

    virtual void init() {}
    // Whether the view answers the shake taps inside it itself (see ShakeTaps); the scene
    // answers those of the views that do not.
    virtual bool answersShakes() const { return false; }

private:
    bool initDone_ = false;
};

}  // namespace scene
