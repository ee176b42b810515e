#include "rooms/TextDialLock.h"

#include "runtime/Stage.h"
#include "runtime/TextField.h"

namespace rooms {

const std::vector<std::string> TextDialLock::digits = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};

TextDialLock::TextDialLock(const rt::ClipInit& init, std::string field, std::vector<std::string> faces, int wrapTo,
                           std::array<int PuzzleState::*, 4> values, bool PuzzleState::*flag)
    : ViewClip(init),
      field_(std::move(field)),
      faces_(std::move(faces)),
      wrapTo_(wrapTo),
      values_(values),
      flag_(flag) {
    for (int k = 1; k <= 4; ++k) onTap("p" + std::to_string(k), [this, k] { click_p(k); });
    onTap("btnclose", [this] { close(); });
    if (auto* b = obj("btnclose")) b->buttonMode = true;
    for (int k = 1; k <= 4; ++k)
        if (auto* d = obj("p" + std::to_string(k))) d->buttonMode = true;
    showFaces();
    if (!(run.*flag_)) {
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
    if (interId == 0) return;
    if (rt::Stage* s = rt::Stage::currentOrNull()) s->clearTimer(interId);
    interId = 0;
}

int* TextDialLock::value(size_t k) const { return &(run.*values_[k]); }

void TextDialLock::showFaces() {
    for (size_t k = 0; k < 4; ++k) {
        const int* at = value(k);
        auto* dial = obj("p" + std::to_string(k + 1));
        auto* text = dial ? dial->child<rt::TextField>(field_) : nullptr;
        if (!at || !text) continue;
        const int v = *at;
        text->text = v >= 0 && static_cast<size_t>(v) < faces_.size() ? faces_[static_cast<size_t>(v)] : "";
    }
}

void TextDialLock::click_p(int dial) {
    int* at = dial >= 1 && dial <= 4 ? value(static_cast<size_t>(dial - 1)) : nullptr;
    if (!at) return;
    *at += 1;
    if (*at >= 10) *at = wrapTo_;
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
    run.*flag_ = true;
    opened();
}

}  // namespace rooms
