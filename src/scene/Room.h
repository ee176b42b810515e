#pragma once
// A room view that needs more than the scene's tables. It stops on its own first frame when made
// and knows the shell (`_r`) and the inventory bar (`_i`) from the moment it is built, so that
// its constructor and first frame script can restore its look; once on the display it runs
// `init` once.

#include "runtime/Clip.h"

namespace shell {
class MainGame;
}
namespace inventory {
class ItemsBar;
}

namespace scene {

class Room : public rt::Clip {
public:
    explicit Room(const rt::ClipInit& init);

    shell::MainGame* _r = nullptr;
    inventory::ItemsBar* _i = nullptr;

    virtual void init() {}
    // Whether the view answers the shake taps inside it itself (see ShakeTaps); the scene
    // answers those of the views that do not.
    virtual bool answersShakes() const { return false; }

private:
    bool initDone_ = false;
};

}  // namespace scene
