#include "rooms/TextDialLock.h"

#include "runtime/Stage.h"
#include "runtime/TextField.h"
#include "rooms/Locks.h"

namespace rooms {

const std::vector<std::string> TextDialLock::digits = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};

TextDialLock::TextDialLock(const rt::ClipInit& init, const TextLockRow& r) : ViewClip(init), row(r) {
    for (int k = 1; k <= 4; ++k) onTap("p" + std::to_string(k), [this, k] { click_p(k); });
    onTap("btnclose", [this] { close(); });
    if (auto* b = obj("btnclose")) b->buttonMode = true;
    for (int k = 1; k <= 4; ++k)
        if (auto* d = obj("p" + std::to_string(k))) d->buttonMode = true;
    showFaces();
    if (!(run.*row.flag)) {
        if (rt::Stage* s = rt::Stage::currentOrNull())
            interId = s->setInterval(
                500, [this] { chk_yy(); }, life());
    }
    // A panel that leaves the display (its view left, or turned to another frame) stops testing.
    on(rt::EventType::Removed, [this](rt::Event& e) {
        if (e.target == this) stopTest();
    });
}

TextDialLock::~TextDialLock() { stopTest(); }

void TextDialLock::stopTest() {
    // The id 0 means no timer, so stopTest can be called again without effect, as happens when an
    // opened panel is later destroyed.
    if (interId == 0) return;
    if (rt::Stage* s = rt::Stage::currentOrNull()) s->clearTimer(interId);
    interId = 0;
}

int* TextDialLock::value(size_t k) const { return &(run.*row.values[k]); }

std::string TextDialLock::face(int v) const {
    return v >= 0 && static_cast<size_t>(v) < row.arr.size() ? row.arr[static_cast<size_t>(v)] : "";
}

int TextDialLock::before(int v) const { return v - 1 < row.wrapTo ? 9 : v - 1; }

int TextDialLock::after(int v) const { return v + 1 > 9 ? row.wrapTo : v + 1; }

// Each dial shows its face in the window and, where its art has the fields, the faces before and
// after it on the drum (`prev` above, `next` below), so that the order of the faces can be read
// from the dial as on a real tumbler.
void TextDialLock::showFaces() {
    for (size_t k = 0; k < 4; ++k) {
        const int* at = value(k);
        auto* dial = obj("p" + std::to_string(k + 1));
        auto* text = dial ? dial->child<rt::TextField>(row.field) : nullptr;
        if (!at || !text) continue;
        const int v = *at;
        const bool inRange = v >= row.wrapTo && v <= 9;
        text->text = face(v);
        if (auto* prev = dial->child<rt::TextField>("prev")) prev->text = inRange ? face(before(v)) : "";
        if (auto* next = dial->child<rt::TextField>("next")) next->text = inRange ? face(after(v)) : "";
    }
}

void TextDialLock::click_p(int dial) {
    int* at = dial >= 1 && dial <= 4 ? value(static_cast<size_t>(dial - 1)) : nullptr;
    if (!at) return;
    *at += 1;
    if (*at >= 10) *at = row.wrapTo;
    showFaces();
}

void TextDialLock::chk_yy() {
    const auto want = solution();
    for (size_t k = 0; k < 4; ++k) {
        const int* at = value(k);
        if (!at || *at != want[k]) return;
    }
    // Opening may turn the view to a frame without this panel, which drops it.
    auto keep = shared_from_this();
    stopTest();
    run.*row.flag = true;
    opened();
}

std::array<int, 4> TextDialLock::solution() const {
    if (row.code) return level().*row.code;
    std::array<int, 4> drawn{};
    for (size_t k = 0; k < 4; ++k) drawn[k] = run.*row.drawn[k];
    return drawn;
}

void TextDialLock::opened() { openView(*this, row.opens); }

}  // namespace rooms
