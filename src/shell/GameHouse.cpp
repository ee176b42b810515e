#include "shell/GameHouse.h"

#include <algorithm>
#include <cstdint>

#include "inventory/ItemsBar.h"
#include "shell/MainGame.h"
#include "shell/ResultLists.h"

namespace shell {

rooms::PuzzleState& GameHouse::run() { return game.run; }

inventory::ItemMc* GameHouse::item(const std::string& id) { return game.itemsbar ? game.itemsbar->item(id) : nullptr; }

void GameHouse::pickUp(rt::DisplayObject& picture, inventory::ItemMc& item) {
    game.sendScore();
    item.record->finds = 1;
    game.MV_this(picture, item);
}

void GameHouse::intoBar(rt::DisplayObject& picture, inventory::ItemMc& item) { game.MV_this(picture, item); }

void GameHouse::spend(inventory::ItemMc& item) {
    if (game.itemsbar) game.itemsbar->consume_item(item);
}

void GameHouse::showMessage(const std::string& key) { game.showmsg(key); }

scene::GameScene1* GameHouse::scene() { return game.mg(); }

void GameHouse::endRun() {
    // Whole seconds since the level started, rounded down: 59 999 ms is 59.
    const uint64_t seconds = (game.clockNow() - game.run.startTime) / 1000;
    ResultLists::keep(game.solc.get(), ResultLists::kLevel, game.run.scr,
                      static_cast<uint32_t>(std::min<uint64_t>(seconds, UINT32_MAX)));
    // Written before the ending starts, so that a run ended by closing the app keeps its result.
    game.flushSave();
    game.playEnding();
}

}  // namespace shell
