#pragma once
// The house: the room graph of the level, and its start in the hall with no arrows.

#include "scene/Scene.h"

namespace scene {

class GameScene1 : public Scene {
public:
    explicit GameScene1(const rt::ClipInit& init);

    // Every room of the house, the frame labels the scene's artwork must carry.
    static const std::vector<std::string>& roomIds();
    static void fillTables(std::map<std::string, std::string>& triggers, std::map<std::string, std::string>& arrows);
};

}  // namespace scene
