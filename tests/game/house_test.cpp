// What a room view asks of the house it stands in. The views here are the game's own classes on
// a few shapes, in a library whose context holds a stand-in house and no shell: every verb they
// use reaches that house, and their look comes from its run.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "inventory/ItemMc.h"
#include "rooms/House.h"
#include "rooms/r1.h"
#include "rooms/r2.h"
#include "rooms/r21.h"
#include "rooms/r41.h"
#include "runtime/StageFixture.h"

namespace {

// Writes down what the views ask of it, in order.
struct StandInHouse : rooms::House {
    rooms::PuzzleState state;
    rooms::LevelData answers;
    std::map<std::string, std::shared_ptr<inventory::ItemMc>> items;
    std::vector<std::string> calls;

    rooms::PuzzleState& run() override { return state; }
    const rooms::LevelData& level() override { return answers; }
    inventory::ItemMc* item(const std::string& id) override {
        auto& it = items[id];
        if (!it) {
            it = std::make_shared<inventory::ItemMc>(rt::ClipInit{});
            it->name = id;
        }
        return it.get();
    }
    void pickUp(rt::DisplayObject& picture, inventory::ItemMc& it) override {
        calls.push_back("pickUp " + it.name + " from " + picture.name);
        it.record->finds = 1;
    }
    void intoBar(rt::DisplayObject& picture, inventory::ItemMc& it) override {
        calls.push_back("intoBar " + it.name + " from " + picture.name);
    }
    void spend(inventory::ItemMc& it) override {
        calls.push_back("spend " + it.name);
        it.record->puton = true;
        it.record->curState = 0;
    }
    void showMessage(const std::string& key) override { calls.push_back("say " + key); }
    scene::GameScene1* scene() override { return nullptr; }
    void endRun() override { calls.push_back("endRun"); }
};

struct HouseSeen : StageFixture {
    StandInHouse house;

    void SetUp() override {
        registry.bind<rooms::r1>("r1");
        registry.bind<rooms::r2>("r2");
        registry.bind<rooms::r21>("r21");
        registry.bind<rooms::r41>("r41");
        // Each spot a square of 40 at its own place, so that a tap hits only it.
        load(R"({"symbols": {
            "spot": {"type": "shape", "parts": [{"rect": [0, 0, 40, 40], "fill": "#808080"}]},
            "r1": {"type": "clip", "class": "r1", "children": [{"symbol": "spot", "name": "doorop"}]},
            "r2": {"type": "clip", "class": "r2", "children": [{"symbol": "spot", "name": "lock1"}]},
            "r21": {"type": "clip", "class": "r21", "frames": 2, "children": [
                {"symbol": "spot", "name": "milk", "x": 0},
                {"symbol": "spot", "name": "area1", "x": 100},
                {"symbol": "spot", "name": "pwd", "x": 200},
                {"symbol": "spot", "name": "biglock", "x": 300}]},
            "r41": {"type": "clip", "class": "r41", "frames": 5, "children": [
                {"symbol": "spot", "name": "area1"}]}}})");
        library.context.put<rooms::House>(&house);
    }
    std::shared_ptr<rooms::ViewClip> show(const std::string& view) {
        auto v = library.make<rooms::ViewClip>(view);
        EXPECT_TRUE(v) << view;
        if (v) stage.addChild(v);
        return v;
    }
    void tapAt(double x) { tap({x + 20, 20}); }
};

TEST_F(HouseSeen, AViewFindsTheHouseAndShowsItsRun) {
    auto closed = show("r2");
    ASSERT_TRUE(closed);
    EXPECT_EQ(closed->house, &house);
    EXPECT_EQ(&closed->run, &house.state);
    EXPECT_TRUE(closed->child("lock1")->visible) << "the pantry's lock hangs while the lock is shut";

    house.state.r21_op = true;
    auto opened = show("r2");
    EXPECT_FALSE(opened->child("lock1")->visible) << "a view made after the lock opened shows it gone";
}

TEST_F(HouseSeen, ThePickupTheUseAndTheDoorAreTheHouses) {
    auto pantry = show("r21");
    ASSERT_TRUE(pantry);
    tapAt(0);  // the milk
    tapAt(0);  // found already: nothing more
    tapAt(100);  // the shut cupboard shows its lock panel
    EXPECT_TRUE(pantry->child("pwd")->visible);
    EXPECT_EQ(house.calls, (std::vector<std::string>{"say lang7", "pickUp milk from milk"}));

    // The kitty: the hint with nothing selected, then the doughnut spent at it.
    house.calls.clear();
    stage.removeChild(pantry.get());
    auto kitty = show("r41");
    ASSERT_TRUE(kitty);
    tapAt(0);
    house.item("cookie")->record->curState = 1;
    tapAt(0);
    EXPECT_EQ(house.calls, (std::vector<std::string>{"say lang35", "spend cookie", "say lang34"}));
    EXPECT_TRUE(kitty->used("cookie"));

    // The front door stands open once the golden key was used, and ends the run.
    house.calls.clear();
    stage.removeChild(kitty.get());
    house.item("endkeycat")->record->puton = true;
    auto door = show("r1");
    ASSERT_TRUE(door);
    EXPECT_TRUE(door->child("doorop")->visible);
    tapAt(0);
    EXPECT_EQ(house.calls, std::vector<std::string>{"endRun"});
}

TEST_F(HouseSeen, AViewOutsideAHouseSeesAFreshRunOfItsOwn) {
    library.context.drop<rooms::House>(&house);
    house.state.r21_op = true;
    auto alone = show("r2");
    ASSERT_TRUE(alone);
    EXPECT_EQ(alone->house, nullptr);
    EXPECT_FALSE(alone->run.r21_op);
    EXPECT_TRUE(alone->child("lock1")->visible);
    EXPECT_EQ(alone->item("milk"), nullptr);
    auto door = show("r1");
    ASSERT_TRUE(door);
    door->child("doorop")->visible = true;
    tapAt(0);  // no house to leave: nothing happens
    EXPECT_TRUE(house.calls.empty());
}

}  // namespace
