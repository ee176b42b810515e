#pragma once
// Where the gold ingot is joined with the gold coins: the enlarged coins of the item viewer (the
// frame "coinsgold" of its picture clip), with the pile as `area1`. The player opens the viewer on
// the coins, selects the ingot in the bar and taps the coins:
// - with the ingot selected, both leave the bar ("lang50"), each gap closing up in turn, the
//   viewer shows the joined picture ("coinok") and the joined item flies from the pile into the
//   first free slot, without a message of its own;
// - otherwise "lang51" (the gold ingot is needed), and nothing changes.

#include "rooms/ViewClip.h"

namespace rooms {

class vm_coingold : public ViewClip {
public:
    explicit vm_coingold(const rt::ClipInit& init);

private:
    void join();
};

}  // namespace rooms
