#pragma once
// The house the room views stand in, as the shell keeps it: every verb a view has (see
// rooms::House) answered by the game, its run and its bar. `MainGame` holds one and puts it in the
// artwork library's context for the views it makes.

#include "rooms/House.h"

namespace shell {

class MainGame;

class GameHouse : public rooms::House {
public:
    explicit GameHouse(MainGame& g) : game(g) {}

    MainGame& game;
    // The level's answers, read beside the artwork when the shell is made.
    rooms::LevelData levelData;

    rooms::PuzzleState& run() override;
    const rooms::LevelData& level() override { return levelData; }
    inventory::ItemMc* item(const std::string& id) override;
    void pickUp(rt::DisplayObject& picture, inventory::ItemMc& item) override;
    void intoBar(rt::DisplayObject& picture, inventory::ItemMc& item) override;
    void spend(inventory::ItemMc& item) override;
    void showMessage(const std::string& key) override;
    scene::GameScene1* scene() override;
    void endRun() override;
};

}  // namespace shell
