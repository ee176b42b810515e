#pragma once
// A combination lock of four picture dials: each dial is a clip whose frame v shows face v. The
// values belong to the panel and start at 1 on every visit, so walking away loses them; closing
// and reopening the panel within a visit keeps them. The lock tests itself after every tap and
// opens on the very tap that completes the combination.

#include <array>
#include <string>

#include "rooms/LockRow.h"
#include "rooms/ViewClip.h"

namespace rooms {

class PictureDialLock : public ViewClip {
public:
    // The panel plays its row (Locks.cpp): the dials' name and number of pictures, the open flag,
    // the solution, what opening does to the view and what the close button hides.
    PictureDialLock(const rt::ClipInit& init, const PictureLockRow& row);

    const PictureLockRow& row;
    int a1 = 1, a2 = 1, a3 = 1, a4 = 1;

    void click(int dial);  // 1..4
    void chk();

private:
    void close();
    int& value(int dial);
};

}  // namespace rooms
