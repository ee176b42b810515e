#pragma once
// A combination lock of four text dials: letters or digits shown in a text field of each dial.
// The values stand in the run, so the dials keep their places when the player walks away and
// comes back. A tap steps one dial on and tests nothing; a timer tests the four values every
// 500 ms from the panel's building until the lock opens or the panel leaves the display. So the
// right combination opens the lock at the next tick after the tap that completes it, and a
// combination left standing opens the lock at the first tick after the panel is built again.

#include <array>
#include <string>
#include <vector>

#include "rooms/PuzzleState.h"
#include "rooms/ViewClip.h"
#include "runtime/Timers.h"

namespace rooms {

class TextDialLock : public ViewClip {
public:
    // `field` is the dial's text field ("tt" for letters, "num" for digits); `faces` the face of
    // each value; `wrapTo` the value a dial steps to from 9; `values` the four fields of the run
    // that hold the dials; `flag` the lock's open flag in the run.
    TextDialLock(const rt::ClipInit& init, std::string field, std::vector<std::string> faces, int wrapTo,
                 std::array<int PuzzleState::*, 4> values, bool PuzzleState::*flag);
    ~TextDialLock() override;

    // The faces of a digit dial: value v shows the digit v.
    static const std::vector<std::string> digits;

    // The running test's timer, 0 while none runs.
    rt::TimerId interId = 0;

    void click_p(int dial);  // 1..4
    void chk_yy();

protected:
    // The four values that open the lock.
    virtual std::array<int, 4> solution() const = 0;
    // What opening does besides setting the flag and stopping the test: hide the panel and change
    // the view under it.
    virtual void opened() = 0;
    // The close button; the default hides the panel.
    virtual void close() { visible = false; }
    void showFaces();
    void stopTest();

private:
    std::string field_;
    std::vector<std::string> faces_;
    int wrapTo_;
    int* value(size_t k) const;  // 0..3
    std::array<int PuzzleState::*, 4> values_;
    bool PuzzleState::*flag_;
};

}  // namespace rooms
