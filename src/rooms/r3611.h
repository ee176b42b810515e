#pragma once
// Drawer 11 of the chest (room r36_11), the drawer without a handle. It always shows shut first
// (frame 1). A tap on its front (`area1`):
// - with the screw fitted as its handle (`luosi`), the drawer opens (frame 5);
// - with the screw selected, the screw is fitted ("lang30") and shows as the handle; the drawer
//   stays shut, and the next tap opens it, whatever is selected then;
// - otherwise "lang31": without a handle it does not open.
// In the open drawer lie the noodles (`yimian`), picked up with "lang32".

#include "rooms/ViewClip.h"

namespace rooms {

class r3611 : public ViewClip {
public:
    explicit r3611(const rt::ClipInit& init);

private:
    void tapFront();
};

}  // namespace rooms
