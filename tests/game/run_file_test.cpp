// The run kept beside the save record: a player who leaves a level (the home key, a phone that
// closes the game, a killed process) continues from the title where they stood; a new game or
// the door ends the kept run; a file that is no run is set aside and the game starts as ever.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>

#include "HouseFixture.h"
#include "RunState.h"
#include "app/Walkthrough.h"
#include "platform/TempFolder.h"
#include "rooms/RunRecord.h"
#include "shell/RunFile.h"

namespace {

using gametest::HouseFixture;
using gametest::runOf;
using shell::MainGame;

struct KeptRun : HouseFixture {
    testing_support::TempFolder folder;
    void SetUp() override {
        options.saveDir = folder.path;
        startHouse();
    }
    // The game closed and started again on the same folder, up to the title.
    void restart() {
        h.reset();
        startGame(1136, 640, CATHALL_ASSET_DIR);
        run("wait 20\n");
        ASSERT_EQ(game().currentFrame(), MainGame::kTitle);
    }
    bool continueShown() {
        auto* b = game().child("continuebtn");
        return b && b->visible;
    }
    bool kept() const { return std::filesystem::exists(folder.file(shell::RunFile::kName)); }
    // A few steps of a run: the pencil from the desk and the flour from the cupboard, the way
    // to the kitchen.
    void playSomeSteps() {
        run("tap mg/r0/back_r1\nwait 10\ntap t_r19\nwait 10\ntap area2\nwait 10\ntap pencil\nwait 40\n");
        run("tap a_down\nwait 10\ntap t_r110\nwait 10\ntap area2\nwait 10\ntap mianfen\nwait 40\n");
        run("tap a_down\nwait 10\ntap a_right\nwait 10\n");
        ASSERT_EQ(item("pencil").finds, 1);
        ASSERT_EQ(item("mianfen").finds, 1);
        ASSERT_EQ(here(), "r2");
    }
};

TEST_F(KeptRun, BackToTheTitleKeepsTheRunAndContinueTakesItUpWhereItStood) {
    EXPECT_FALSE(kept()) << "nothing done yet, nothing kept";
    playSomeSteps();
    const auto before = runOf(dump());
    EXPECT_TRUE(kept());
    run("key back\nwait 10\n");
    ASSERT_EQ(game().currentFrame(), MainGame::kTitle);
    EXPECT_EQ(game().run.scr, 0) << "the game is reset as ever";
    EXPECT_TRUE(continueShown());
    EXPECT_EQ(dump()["run"], true);
    EXPECT_EQ(dump()["texts"]["label"], "Continue");
    run("tap continuebtn\nwait 12\n");
    ASSERT_EQ(game().currentFrame(), MainGame::kLevel);
    EXPECT_EQ(runOf(dump()), before);
    EXPECT_TRUE(clip("pencil").visible) << "the pencil shows in its slot";
    EXPECT_EQ(dump()["texts"]["scrText"], "Score\uFF1A" + std::to_string(before["scr"].get<int>()));

    // And again after the game was closed for good and started anew.
    restart();
    EXPECT_TRUE(continueShown());
    run("tap continuebtn\nwait 12\n");
    EXPECT_EQ(runOf(dump()), before);
    // The continued run goes on being kept: the kitchen's cupboard.
    run("tap t_r21\nwait 12\n");
    restart();
    run("tap continuebtn\nwait 12\n");
    EXPECT_EQ(here(), "r21");
}

TEST_F(KeptRun, ANewGameOrTheDoorEndsTheKeptRun) {
    playSomeSteps();
    run("key back\nwait 10\n");
    ASSERT_TRUE(continueShown());
    run("tap startbtn\nwait 12\n");
    EXPECT_FALSE(kept()) << "a new game over the kept run ends it";
    EXPECT_EQ(item("pencil").finds, 0);
    run("key back\nwait 10\n");
    ASSERT_EQ(game().currentFrame(), MainGame::kTitle);
    EXPECT_FALSE(continueShown()) << "a new game with nothing done leaves nothing to continue";

    // The whole house to the door: nothing is left to continue.
    app::Walkthrough walk(*h, CATHALL_ASSET_DIR);
    ASSERT_TRUE(walk.playExitRoad()) << ::testing::PrintToString(walk.failures);
    EXPECT_FALSE(kept());
    EXPECT_EQ(dump()["run"], false);
}

// A continued run comes back to the room as the player left it: a door opened on a find stands
// open once the find is made, and a solved lock's door stands open; a room whose door the run
// has not opened starts shut.
TEST_F(KeptRun, AContinuedRunComesBackToTheRoomAsThePlayerLeftIt) {
    struct Case {
        const char* what;
        std::function<void(KeptRun&)> play;
        const char* room;
        int frame;
    };
    const Case cases[] = {
        {"the flour taken from the sideboard",
         [](KeptRun& t) {
             t.run("tap mg/r0/back_r1\nwait 10\ntap t_r110\nwait 10\ntap area2\nwait 10\ntap mianfen\nwait 40\n");
         },
         "r110", 3},
        {"the pencil taken from the desk",
         [](KeptRun& t) { t.run("tap mg/r0/back_r1\nwait 10\ntap t_r19\nwait 10\ntap area2\nwait 10\ntap pencil\nwait 40\n"); },
         "r19", 2},
        {"the sideboard opened, nothing taken",
         [](KeptRun& t) {
             t.run("tap mg/r0/back_r1\nwait 10\ntap t_r19\nwait 10\ntap area2\nwait 10\ntap pencil\nwait 40\n");
             t.run("tap a_down\nwait 10\ntap t_r110\nwait 10\ntap area2\nwait 10\n");
         },
         "r110", 1},
        {"the pantry's lock solved",
         [](KeptRun& t) {
             t.game().run.r21_op = true;
             t.goTo("r21");
         },
         "r21", 2},
        {"the oil door's lock solved",
         [](KeptRun& t) {
             t.game().run.r262_op = true;
             t.goTo("r26_2");
         },
         "r26_2", 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.play(*this);
        ASSERT_EQ(here(), c.room);
        run("wait 40\nkey back\nwait 10\n");
        ASSERT_TRUE(continueShown());
        run("tap continuebtn\nwait 12\n");
        ASSERT_EQ(here(), c.room);
        EXPECT_EQ(view()->currentFrame(), c.frame);
        // A new game, for the next case.
        run("key back\nwait 10\ntap startbtn\nwait 12\n");
    }
}

// The bar comes back scrolled as the player left it, in the layout it was scrolled in; in the
// other layout it starts from the first slot. Nothing is selected.
TEST_F(KeptRun, AContinuedRunsBarShowsTheSlotsThePlayerLastSaw) {
    run("tap mg/r0/back_r1\nwait 10\n");
    for (const char* id : {"milk", "fish", "pencil", "bird", "arrow"}) give(id);
    select("arrow");
    ASSERT_EQ(carried().scroll_i, -1) << "the fifth slot scrolled into view";
    run("wait 40\nkey back\nwait 10\ntap continuebtn\nwait 12\n");
    EXPECT_EQ(carried().scroll_i, -1);
    EXPECT_EQ(carried().itemsbar_y, 40 - 112);
    EXPECT_DOUBLE_EQ(bar().y, 40 - 112) << "drawn where it was left";
    EXPECT_EQ(carried().selected(), "");

    h.reset();
    startGame(1024, 768, CATHALL_ASSET_DIR);
    run("wait 20\ntap continuebtn\nwait 12\n");
    EXPECT_EQ(carried().scroll_i, 0) << "a row starts from its first slot";
    EXPECT_EQ(carried().itemsbar_x, 1024);
    EXPECT_EQ(carried().itemsbar_y, 40);
    EXPECT_TRUE(clip("milk").visible);
}

// Both buttons on the title, apart, in both layouts (the tablet's moves the start button down
// and to the left): a tap on either does what it says.
TEST_F(KeptRun, TheTitleShowsStartAndContinueApartInBothLayouts) {
    playSomeSteps();
    const auto before = runOf(dump());
    for (auto [w, hgt] : {std::pair{1136, 640}, std::pair{1024, 768}}) {
        SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(hgt));
        h.reset();
        startGame(w, hgt, CATHALL_ASSET_DIR);
        run("wait 20\n");
        ASSERT_TRUE(continueShown());
        auto onScreen = [&](const char* name) {
            rt::DisplayObject* o = game().child(name);
            return o->globalMatrix().apply(o->bounds());
        };
        const rt::Rect start = onScreen("startbtn"), resume = onScreen("continuebtn");
        EXPECT_TRUE(start.right() <= resume.x || resume.right() <= start.x || start.bottom() <= resume.y ||
                    resume.bottom() <= start.y)
            << "the start button (" << start.x << ", " << start.y << ", " << start.width << " x " << start.height
            << ") and the continue button (" << resume.x << ", " << resume.y << ", " << resume.width << " x "
            << resume.height << ") overlap";
        run("tap continuebtn\nwait 12\n");
        EXPECT_EQ(runOf(dump()), before);
    }
    run("key back\nwait 10\ntap startbtn\nwait 12\n");
    EXPECT_EQ(game().currentFrame(), MainGame::kLevel);
    EXPECT_EQ(item("pencil").finds, 0) << "the start button starts a new game";
    EXPECT_FALSE(kept());
}

// The run file and the automation's dump write the run with one serialiser: every field the file
// keeps is in the dump under the same name with the same value, and reading the file gives back
// the record the game holds.
TEST_F(KeptRun, TheFileHoldsTheRunAsTheDumpShowsIt) {
    playSomeSteps();
    run("tap itemsbar/pencil\nwait 2\n");
    nlohmann::json file;
    {
        std::ifstream in(folder.file(shell::RunFile::kName));
        file = nlohmann::json::parse(in);
    }
    const auto d = dump();
    ASSERT_TRUE(file["run"].is_object());
    for (auto& [key, value] : file["run"].items()) {
        if (key == "items") continue;
        EXPECT_EQ(d.value(key, nlohmann::json()), value) << key;
    }
    for (auto& [id, rec] : file["run"]["items"].items())
        for (auto& [field, value] : rec.items()) EXPECT_EQ(d["items"][id][field], value) << id << "." << field;
    EXPECT_EQ(file["run"]["selected_item"], "pencil") << "a selection is a change of the run, kept at once";
    std::string why;
    const auto read = rooms::readRunRecord(file["run"], why);
    ASSERT_TRUE(read) << why;
    EXPECT_TRUE(*read == game().run) << "the file gives back the record the game holds";
}

// However the player leaves a run (to the title, to another app, closing the window), the
// clock continues from where it stood: nothing of it is lost, nor given back as score.
TEST_F(KeptRun, TheClockContinuesFromWhereThePlayerLeftIt) {
    using E = platform::InputEvent;
    struct Case {
        const char* how;
        std::function<void()> leave;
        bool closes;  // the game ends, and is started again
    };
    const Case cases[] = {
        {"the back key", [&] { run("key back\nwait 10\n"); }, false},
        {"the menu key", [&] { run("key menu\nwait 10\n"); }, false},
        {"the pause menu's way back", [&] { run("tap menubtn\ntap menumc/backbtn\nwait 10\n"); }, false},
        {"sent to the background, where the phone closes it", [&] { run("deactivate\n"); }, true},
        {"the window closed",
         [&] {
             E quit;
             quit.type = E::Type::Quit;
             h->display.inject(quit);
             h->program->handleEvents();
             EXPECT_TRUE(h->program->quitting);
         },
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        h.reset();
        std::filesystem::remove(folder.file(shell::RunFile::kName));
        startHouse();
        playSomeSteps();
        // A long look round, short of the clock's own rewrite.
        waitMs(9000);
        const uint64_t used = game().clockNow() - game().run.startTime;
        const int32_t score = game().run.scr;
        c.leave();
        if (c.closes) restart();
        ASSERT_TRUE(continueShown());
        const uint64_t at = h->clock.nowMs();
        run("tap continuebtn\nwait 12\n");
        ASSERT_EQ(game().currentFrame(), MainGame::kLevel);
        EXPECT_EQ(game().clockNow() - game().run.startTime, used + (h->clock.nowMs() - at));
        EXPECT_EQ(game().run.scr, score);
    }
}

TEST_F(KeptRun, AFileThatIsNoRunOfThisGameIsSetAsideAndANewGameStarts) {
    playSomeSteps();
    run("key back\nwait 10\n");
    std::string good;
    {
        std::ifstream in(folder.file(shell::RunFile::kName));
        good.assign(std::istreambuf_iterator<char>(in), {});
    }
    auto edited = [&](const std::function<void(nlohmann::json&)>& change) {
        auto j = nlohmann::json::parse(good);
        change(j);
        return j.dump();
    };
    struct Case {
        const char* what;
        std::string bytes;
    };
    const Case cases[] = {
        {"not JSON", "{\"format\": 2, \"run\": "},
        {"nested for ever", std::string(100000, '[')},
        {"an older game's format", edited([](auto& j) { j["format"] = 1; })},
        {"another version", edited([](auto& j) { j["version"] = "0.9.0"; })},
        {"a dial past its faces", edited([](auto& j) { j["run"]["c_p1"] = 4000; })},
        {"a puzzle field of the wrong kind", edited([](auto& j) { j["run"]["r21_op"] = "yes"; })},
        {"a puzzle field missing", edited([](auto& j) { j["run"].erase("zaji_ok"); })},
        {"a gap in the bar", edited([](auto& j) { j["run"]["items_curget"][0] = 0; })},
        {"a slot taken by nothing", edited([](auto& j) { j["run"]["myArray"][5] = 1; })},
        {"an item it does not know", edited([](auto& j) {
             j["run"]["items"]["unicorn"] = {{"finds", 1}, {"puton", false}, {"curState", 0}, {"itembar_i", 0}};
         })},
        {"an item in the bar and used", edited([](auto& j) { j["run"]["items"]["pencil"]["puton"] = true; })},
        {"a bar scrolled off its steps", edited([](auto& j) { j["run"]["itemsbar_y"] = 41; })},
        {"a clock before the run", edited([](auto& j) { j["run"]["startTime"] = j["clockAt"].template get<uint64_t>() + 5; })},
        {"a clock of no number", edited([](auto& j) { j["clockAt"] = -5; })},
        {"a score past 32 bits", edited([](auto& j) { j["run"]["scr"] = 9223372036854775807LL; })},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(folder.file("run.json.damaged"));
        {
            std::ofstream planted(folder.file(shell::RunFile::kName), std::ios::binary | std::ios::trunc);
            planted << c.bytes;
        }
        restart();
        EXPECT_FALSE(continueShown());
        EXPECT_FALSE(kept());
        EXPECT_TRUE(std::filesystem::exists(folder.file("run.json.damaged")));
        run("tap startbtn\nwait 12\n");
        EXPECT_EQ(game().currentFrame(), MainGame::kLevel) << "a new game starts";
    }
}

}  // namespace
