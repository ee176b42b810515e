// The run kept beside the save record: a player who leaves a level (the home key, a phone that
// closes the game, a killed process) continues from the title where they stood; a new game or
// the door ends the kept run; a file that is no run is set aside and the game starts as ever.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>

#include "../app/RunProgram.h"
#include "HouseFixture.h"
#include "app/Walkthrough.h"
#include "platform/TempFolder.h"
#include "shell/RunFile.h"

namespace {

using gametest::HouseFixture;
using shell::MainGame;

// What a continued run must give back, from a dump.
nlohmann::json runOf(const nlohmann::json& d) {
    nlohmann::json r;
    for (const char* k : {"myArray", "items_curget", "scr", "r22_p1", "r22_p2", "r22_p3", "r22_p4", "r21_op", "r22_op",
                          "r261_op", "r262_op", "r362_op", "r367_op", "r32_door", "r3_catsj", "r21_putitem", "tonluo_ok",
                          "sengfish_ok", "zaji_ok", "yimian_ok", "bird_ok", "doorkey_down"})
        r[k] = d[k];
    for (auto& [id, it] : d["items"].items()) r["items"][id] = {it["finds"], it["puton"], it["itembar_i"]};
    r["room"] = d["scene"]["curRoom"];
    r["stack"] = d["scene"]["roomStack"];
    return r;
}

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
    EXPECT_EQ(game().scr, 0) << "the game is reset as ever";
    EXPECT_TRUE(continueShown());
    EXPECT_EQ(dump()["run"], true);
    EXPECT_EQ(dump()["texts"]["label"], "Continue");
    run("tap continuebtn\nwait 12\n");
    ASSERT_EQ(game().currentFrame(), MainGame::kLevel);
    EXPECT_EQ(runOf(dump()), before);
    EXPECT_TRUE(item("pencil").visible) << "the pencil shows in its slot";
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
        {"not JSON", "{\"format\": 1, \"run\": "},
        {"nested for ever", std::string(100000, '[')},
        {"another format", edited([](auto& j) { j["format"] = 2; })},
        {"another version", edited([](auto& j) { j["version"] = "0.9.0"; })},
        {"a dial past its faces", edited([](auto& j) { j["run"]["puzzle"]["c_p1"] = 4000; })},
        {"a puzzle field of the wrong kind", edited([](auto& j) { j["run"]["puzzle"]["r21_op"] = "yes"; })},
        {"a gap in the bar", edited([](auto& j) { j["run"]["slots"][0] = ""; })},
        {"an item it does not know", edited([](auto& j) { j["run"]["items"]["unicorn"] = {{"finds", 1}, {"puton", false}, {"slot", 0}}; })},
        {"a clock before the run", edited([](auto& j) { j["clock"]["elapsedMs"] = -5; })},
        {"a score past 32 bits", edited([](auto& j) { j["run"]["score"]["scr"] = 9223372036854775807LL; })},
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

// The game killed at any moment of a run: what it kept is whole, and continuing gives exactly
// the last step it kept.
TEST(KeptRunKilled, AKilledGameContinuesFromItsLastKeptStep) {
    std::mt19937 pick(20270102);
    int continued = 0;
    for (int round = 0; round < 6; ++round) {
        testing_support::TempFolder save, shots;
        const pid_t game = ::fork();
        ASSERT_GE(game, 0);
        if (game == 0) {
            ::execl(CATHALL_BINARY, CATHALL_BINARY, "--headless", "--assets", CATHALL_ASSET_DIR, "--save-dir", save.path.c_str(),
                    "--shots", shots.path.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(300 + pick() % 3000));
        ::kill(game, SIGKILL);
        int status = 0;
        ::waitpid(game, &status, 0);
        const std::string file = save.file(shell::RunFile::kName);
        if (!std::filesystem::exists(file)) continue;  // killed before its first step, or after the door
        std::ifstream in(file);
        const auto kept = nlohmann::json::parse(in, nullptr, false);
        ASSERT_FALSE(kept.is_discarded()) << "the kept run is whole, round " << round;
        int exit = 0;
        const std::string out = apptest::runCommand("printf 'wait 20\\ntap continuebtn\\nwait 12\\ndump\\n' | " +
                                                        std::string(CATHALL_BINARY) + " --headless --assets " +
                                                        CATHALL_ASSET_DIR + " --save-dir " + save.path + " --script - 2>/dev/null",
                                                    exit);
        ASSERT_EQ(exit, 0);
        const auto d = nlohmann::json::parse(out.substr(out.rfind("\n{") + 1), nullptr, false);
        ASSERT_FALSE(d.is_discarded()) << out;
        const auto& r = kept["run"];
        EXPECT_EQ(d["frame"], MainGame::kLevel);
        EXPECT_EQ(d["scene"]["curRoom"], r["room"]) << "round " << round;
        EXPECT_EQ(d["scr"], r["score"]["scr"]);
        nlohmann::json slots = r["slots"];
        for (auto& slot : slots)
            if (slot == "") slot = 0;  // dump writes a free slot as 0
        EXPECT_EQ(d["items_curget"], slots);
        for (auto& [id, rec] : r["items"].items()) {
            EXPECT_EQ(d["items"][id]["finds"], rec["finds"]) << id;
            EXPECT_EQ(d["items"][id]["puton"], rec["puton"]) << id;
            EXPECT_EQ(d["items"][id]["itembar_i"], rec["slot"]) << id;
        }
        for (auto& [field, value] : r["puzzle"].items()) EXPECT_EQ(d[field], value) << field;
        ++continued;
    }
    EXPECT_GT(continued, 0) << "at least one kill fell in the middle of the run";
}

}  // namespace
