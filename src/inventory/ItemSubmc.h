#pragma once
// The enlarged pictures of the item viewer: one frame per item, labelled with its id; frame 1
// shows nothing. It stands still on whichever frame it is sent to.

#include "runtime/Clip.h"

namespace inventory {

class ItemSubmc : public rt::Clip {
public:
    explicit ItemSubmc(const rt::ClipInit& init);
};

}  // namespace inventory
