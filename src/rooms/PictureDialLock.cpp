#include "rooms/PictureDialLock.h"


namespace rooms {

PictureDialLock::PictureDialLock(const rt::ClipInit& init, std::string dial, int faces, bool PuzzleState::*flag)
    : ViewClip(init), dial_(std::move(dial)), faces_(faces), flag_(flag) {
    for (int k = 1; k <= 4; ++k) {
        onTap(dial_ + std::to_string(k), [this, k] { click(k); });
        if (auto* d = obj<rt::Clip>(dial_ + std::to_string(k))) {
            d->buttonMode = true;
            d->gotoAndStop(1);
        }
    }
    onTap("btnclose", [this] { close(); });
    if (auto* b = obj("btnclose")) b->buttonMode = true;
}

int& PictureDialLock::value(int dial) {
    switch (dial) {
        case 1:
            return a1;
        case 2:
            return a2;
        case 3:
            return a3;
        default:
            return a4;
    }
}

void PictureDialLock::click(int dial) {
    if (dial < 1 || dial > 4) return;
    int& v = value(dial);
    v += 1;
    if (v > faces_) v = 1;
    if (auto* d = obj<rt::Clip>(dial_ + std::to_string(dial))) d->gotoAndStop(v);
    chk();
}

void PictureDialLock::chk() {
    const auto want = solution();
    if (a1 != want[0] || a2 != want[1] || a3 != want[2] || a4 != want[3]) return;
    auto keep = shared_from_this();
    run.*flag_ = true;
    opened();
}

}  // namespace rooms
