#pragma once
// A room view that needs more than the scene's tables: it stops on its own first frame when made
// and, once on the display, gets the shell and the inventory bar and runs `init` once.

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

private:
    bool initDone_ = false;
};

}  // namespace scene
