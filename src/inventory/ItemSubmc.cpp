/*
 * Parks the clip on frame 1 at construction, so that it starts still.
 */
#include "inventory/ItemSubmc.h"

namespace inventory {

ItemSubmc::ItemSubmc(const rt::ClipInit& init) : rt::Clip(init) { gotoAndStop(1); }

}  // namespace inventory
