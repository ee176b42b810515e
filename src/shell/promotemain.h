#pragma once
// The promotion panel's tile list: three pages, one per frame, turned by `aleft`, `aright` and
// the page buttons `n1` to `n3`; `nav` shows which page is up. Each tile opens its title's page.

#include <utility>
#include <vector>

#include "runtime/Clip.h"

namespace shell {

class promotemain : public rt::Clip {
public:
    static constexpr int kPages = 3;
    static constexpr int kTitles = 93;  // the message of the first tile's title, lang93
    explicit promotemain(const rt::ClipInit& init);
    int cur_i = 1;
    void showPage(int page);
    // Writes the titles of the page's posters in the game's language (the panel is made with the
    // level screen, before a language may be chosen, and shown again later).
    void retitle();

private:
    void wireTiles();
    std::vector<std::pair<rt::DisplayObject*, rt::LifeToken>> wired_;
};

}  // namespace shell
