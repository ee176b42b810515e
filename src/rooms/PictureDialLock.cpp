#include "rooms/PictureDialLock.h"

#include "rooms/Locks.h"

namespace rooms {

PictureDialLock::PictureDialLock(const rt::ClipInit& init, const PictureLockRow& r) : ViewClip(init), row(r) {
    for (int k = 1; k <= 4; ++k) {
        onTap(row.dial + std::to_string(k), [this, k] { click(k); });
        if (auto* d = obj<rt::Clip>(row.dial + std::to_string(k))) {
            d->buttonMode = true;
            d->gotoAndStop(1);
        }
    }
    onTap("btnclose", [this] { close(); });
    if (auto* b = obj("btnclose")) b->buttonMode = true;
}

// Returns a reference so that click can step the value in place; click has already limited the
// dial to 1..4.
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
    if (v > row.faces) v = 1;
    if (auto* d = obj<rt::Clip>(row.dial + std::to_string(dial))) d->gotoAndStop(v);
    chk();
}

void PictureDialLock::chk() {
    const auto want = level().*row.code;
    if (a1 != want[0] || a2 != want[1] || a3 != want[2] || a4 != want[3]) return;
    auto keep = shared_from_this();
    run.*row.flag = true;
    openView(*this, row.opens);
}

void PictureDialLock::close() {
    if (!row.closeHidesView) {
        visible = false;
    } else if (auto* guarded = view(row.opens.view)) {
        guarded->visible = false;
    }
}

}  // namespace rooms
