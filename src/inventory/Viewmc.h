#pragma once
// The item viewer: a panel that shows one item's enlarged picture until its close button is
// tapped. `itemsmc` has a frame labelled with every item's id; frame 1 is empty. The game that
// makes it hands it a place for it in the library's context (`Viewmc*`), which it fills while it lives.

#include <string>

#include "inventory/ItemSubmc.h"
#include "runtime/Clip.h"

namespace inventory {

class Viewmc : public rt::Clip {
public:
    explicit Viewmc(const rt::ClipInit& init);
    ~Viewmc() override;

    ItemSubmc* itemsmc = nullptr;
    rt::DisplayObject* closebtn = nullptr;

    void show(const std::string& itemId);
    void onClick_close();

private:
    Viewmc** place_ = nullptr;  // the game's place for the viewer, while this one lives
};

}  // namespace inventory
