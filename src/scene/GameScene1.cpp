#include "scene/GameScene1.h"

namespace scene {

namespace {

std::string num(int n) { return std::to_string(n); }

}  // namespace

void GameScene1::fillTables(std::map<std::string, std::string>& t, std::map<std::string, std::string>& a) {
    auto opens = [&](const std::string& room, const std::string& target) { t[room + ".t_" + target] = target; };
    // Wall 1: nine close-ups by digit, the tenth, and the way into the hall.
    for (int i = 1; i <= 9; ++i) opens("r1", "r1" + num(i));
    opens("r1", "r110");
    opens("r1", "r_main");
    // Wall 2, the kitchen, and the cabinet front with its three compartments.
    for (int i = 1; i <= 6; ++i) opens("r2", "r2" + num(i));
    for (int i = 1; i <= 3; ++i) opens("r26", "r26_" + num(i));
    // Wall 3, the chest beside it, and the sixteen drawers.
    for (int i = 1; i <= 7; ++i) opens("r3", "r3" + num(i));
    opens("r34", "r341");
    for (int i = 1; i <= 16; ++i) opens("r36", "r36_" + num(i));
    // Wall 4 and its way into the hall.
    for (int i = 1; i <= 3; ++i) opens("r4", "r4" + num(i));
    opens("r4", "r_main");
    // The hall, its food corner and the eight dishes.
    opens("r_main", "r0_1");
    opens("r_main", "r0_2");
    opens("r0_2", "r0pan");
    for (int i = 1; i <= 8; ++i) opens("r0_2", "rd_" + num(i));

    // The four walls in a ring: right goes 1, 2, 3, 4, 1; left the other way.
    for (int i = 1; i <= 4; ++i) {
        a["r" + num(i) + ".a_right"] = "r" + num(i % 4 + 1);
        a["r" + num(i) + ".a_left"] = "r" + num((i + 2) % 4 + 1);
    }
}

const std::vector<std::string>& GameScene1::roomIds() {
    static const std::vector<std::string> ids = [] {
        std::vector<std::string> v = {"r1", "r2", "r3", "r4", "r_main"};
        for (int i = 1; i <= 9; ++i) v.push_back("r1" + num(i));
        v.push_back("r110");
        for (int i = 1; i <= 6; ++i) v.push_back("r2" + num(i));
        for (int i = 1; i <= 3; ++i) v.push_back("r26_" + num(i));
        for (int i = 1; i <= 7; ++i) v.push_back("r3" + num(i));
        v.push_back("r341");
        for (int i = 1; i <= 16; ++i) v.push_back("r36_" + num(i));
        for (int i = 1; i <= 3; ++i) v.push_back("r4" + num(i));
        v.push_back("r0_1");
        v.push_back("r0_2");
        v.push_back("r0pan");
        for (int i = 1; i <= 8; ++i) v.push_back("rd_" + num(i));
        return v;
    }();
    return ids;
}

GameScene1::GameScene1(const rt::ClipInit& init) : Scene(init) {
    fillTables(triggerData, arrowData);
    // Play opens in the hall, faded in from wall 1, with an empty back stack and no arrow: the
    // hall's own buttons lead out of it.
    curRoom = "r_main";
    showArrows(false, false, false);
    loadRoom("r_main", "in");
}

}  // namespace scene
