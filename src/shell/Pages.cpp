// The pages the game opens in the browser: the walkthrough, at the player's next step, and the
// maker's page of more games. A button that cannot open its page says why in a message, so that
// no tap on it goes unanswered.

#include "inventory/ItemsBar.h"
#include "runtime/Library.h"
#include "shell/MainGame.h"
#include "shell/Settings.h"
#include "shell/WalkthroughPage.h"
#include "text/Langs.h"

namespace shell {

bool MainGame::openPage(const std::string& url, const char* missingKey, const char* failKey) {
    if (url.empty()) {
        showmsg(missingKey);
        return false;
    }
    if (!device || !device->browser || !device->browser->open(url)) {
        showmsg(failKey);
        return false;
    }
    return true;
}

std::string MainGame::walkthroughAddress(const std::string& base) const {
    const WalkthroughPage::Items items = [this](std::string_view id) {
        WalkthroughPage::ItemMarks marks;
        if (auto* it = run.inventory.item(id)) marks = {it->finds, it->puton};
        return marks;
    };
    const std::string folder = library() ? library()->folder : "";
    return WalkthroughPage::address(base, folder, text::Langs::language(), WalkthroughPage::nextStep(run, items));
}

void MainGame::openWalkthrough(const std::string& base) {
    if (openPage(walkthroughAddress(base), "lang86", "lang85")) showmsg("lang89");
}

void MainGame::openMoreGames() { openPage(settings::more_games_url, "lang88", "lang87"); }

}  // namespace shell
