#include "shell/promotemain.h"

#include "runtime/Library.h"
#include "shell/MainGame.h"
#include "shell/PromoUrls.h"
#include "runtime/TextField.h"
#include "text/Langs.h"

namespace shell {

promotemain::promotemain(const rt::ClipInit& init) : rt::Clip(init) {
    stop();
    auto wire = [this](const char* button, std::function<int()> page) {
        auto* b = child(button);
        if (!b) return;
        b->buttonMode = true;
        b->on(rt::EventType::Tap, [this, page = std::move(page)](rt::Event&) { showPage(page()); });
    };
    // The target is worked out at the tap, from the current `cur_i`, and wraps: left from page 1
    // gives 3, right from page 3 gives 1.
    wire("aleft", [this] { return cur_i == 1 ? kPages : cur_i - 1; });
    wire("aright", [this] { return cur_i == kPages ? 1 : cur_i + 1; });
    wire("n1", [] { return 1; });
    wire("n2", [] { return 2; });
    wire("n3", [] { return 3; });
    showPage(1);
}

void promotemain::showPage(int page) {
    cur_i = page;
    gotoAndStop(cur_i);
    if (auto* nav = child<rt::Clip>("nav")) nav->gotoAndStop(cur_i);
    wireTiles();
    retitle();
}

void promotemain::retitle() {
    // The titles are messages kTitles onwards, in the tiles' order.
    const auto& all = PromoUrls::tiles();
    for (size_t k = static_cast<size_t>(cur_i - 1) * 6; k < static_cast<size_t>(cur_i) * 6 && k < all.size(); ++k)
        if (auto* tile = child(all[k]))
            if (auto* t = dynamic_cast<rt::TextField*>(tile->find("title")))
                t->text = text::Langs::lang(kTitles + static_cast<int>(k));
}

void promotemain::wireTiles() {
    // The tiles of a page are made afresh when it shows; each is wired once, there.
    const auto& all = PromoUrls::tiles();
    // Six tiles a page: page 2 takes indexes 6 to 11, and a short list ends the loop early.
    for (size_t k = static_cast<size_t>(cur_i - 1) * 6; k < static_cast<size_t>(cur_i) * 6 && k < all.size(); ++k) {
        auto* tile = child(all[k]);
        if (!tile) continue;
        // A tile still standing from the last showing of this page is wired already.
        bool wired = false;
        // The pointer alone is not enough: a new tile may reuse a dead one's address, so the life
        // token must also be unexpired.
        for (auto& [o, life] : wired_) wired = wired || (o == tile && !life.expired());
        if (wired) continue;
        std::erase_if(wired_, [](auto& w) { return w.second.expired(); });
        wired_.emplace_back(tile, tile->life());
        tile->buttonMode = true;
        tile->on(rt::EventType::Tap, [this, name = all[k]](rt::Event&) {
            const std::string folder = library() ? library()->folder : "";
            if (auto* d = MainGame::device; d && d->browser) d->browser->open(PromoUrls::forFolder(folder).urlOf(name));
        });
    }
}

}  // namespace shell
