#pragma once
// A combination lock of four text dials: letters or digits shown in a text field of each dial.
// The values stand in the puzzle state, so the dials keep their places when the player walks
// away and comes back. A tap steps one dial on and tests nothing; a timer tests the four values every
// 500 ms from the panel's building until the lock opens or the panel leaves the display. So the
// right combination opens the lock at the next tick after the tap that completes it, and a
// combination left standing opens the lock at the first tick after the panel is built again.
// Above and below its face each dial shows, squashed on its drum, the faces before and after it.

#include <array>
#include <string>
#include <vector>

#include "rooms/LockRow.h"
#include "rooms/ViewClip.h"
#include "runtime/Timers.h"

namespace rooms {

class TextDialLock : public ViewClip {
public:
    // The panel plays its row (Locks.cpp): the dials' text field and faces, the puzzle fields
    // that hold them, the open flag, the solution and what opening does to the view.
    TextDialLock(const rt::ClipInit& init, const TextLockRow& row);
    ~TextDialLock() override;

    // The faces of a digit dial: value v shows the digit v.
    static const std::vector<std::string> digits;

    const TextLockRow& row;
    // The running test's timer, 0 while none runs.
    rt::TimerId interId = 0;

    void click_p(int dial);  // 1..4
    void chk_yy();

private:
    // The four values that open the lock.
    std::array<int, 4> solution() const;
    // Hides the panel and changes the view under it as the row says.
    void opened();
    // The close button hides the panel.
    void close() { visible = false; }
    void showFaces();
    // The face of a value, and the values a dial stands on one step before and one step after v
    // (from 9 on to the first value, which wraps back to 9).
    std::string face(int v) const;
    int before(int v) const;
    int after(int v) const;
    void stopTest();
    int* value(size_t k) const;  // 0..3
};

}  // namespace rooms
