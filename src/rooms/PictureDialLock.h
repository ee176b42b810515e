#pragma once
// A combination lock of four picture dials: each dial is a clip whose frame v shows face v. The
// values belong to the panel and start at 1 on every visit, so walking away loses them; closing
// and reopening the panel within a visit keeps them. The lock tests itself after every tap and
// opens on the very tap that completes the combination.

#include <array>
#include <string>

#include "rooms/PuzzleState.h"
#include "rooms/ViewClip.h"

namespace rooms {

class PictureDialLock : public ViewClip {
public:
    // `dial` is the dials' name without its number ("p" for p1..p4, "j" for j1..j4); `faces` how
    // many pictures each dial has; `flag` the lock's open flag in the run.
    PictureDialLock(const rt::ClipInit& init, std::string dial, int faces, bool PuzzleState::*flag);

    int a1 = 1, a2 = 1, a3 = 1, a4 = 1;

    void click(int dial);  // 1..4
    void chk();

protected:
    virtual std::array<int, 4> solution() const = 0;
    // What opening does besides setting the flag: hide the panel through its view and so on.
    virtual void opened() = 0;
    virtual void close() { visible = false; }

private:
    int& value(int dial);
    std::string dial_;
    int faces_;
    bool PuzzleState::*flag_;
};

}  // namespace rooms
