// The save record as the game meets it at start: a record of the wrong shape, a hostile file,
// a second copy of the game in the same folder.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <iostream>
#include <sstream>

#include "../app/RunProgram.h"
#include "GameFixture.h"
#include "platform/TempFolder.h"

namespace {

using gametest::GameFixture;

struct SaveRecord : GameFixture {
    testing_support::TempFolder folder;
    std::string record() {
        std::ifstream in(folder.path + "/mylocalsave.json");
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    void plant(const std::string& bytes) {
        std::ofstream(folder.path + "/mylocalsave.json", std::ios::binary) << bytes;
    }
};

TEST_F(SaveRecord, ListsOfTheWrongShapeAreWrittenAgainOnce) {
    plant(R"({"format":1,"values":{"lv_scores":[0,1],"lv_usedtimes":[1,2,3,4,5,6,7,8,9,10,11],"fish_i":3}})");
    options.saveDir = folder.path;
    startGame();
    run("wait 2\n");
    auto saved = nlohmann::json::parse(record());
    EXPECT_EQ(saved["values"]["lv_scores"], nlohmann::json(std::vector<int>(11, 0))) << "two entries count as absent";
    EXPECT_EQ(saved["values"]["lv_usedtimes"], nlohmann::json::array({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    EXPECT_EQ(saved["values"]["fish_i"], 3);
    EXPECT_EQ(record().find('\n'), std::string::npos) << "written compactly";
}

TEST_F(SaveRecord, AHostileFileIsSetAsideAndTheGameStartsAfresh) {
    // Deep enough to overflow any recursive copy of the tree.
    plant("{\"format\":1,\"values\":{\"x\":" + std::string(100000, '[') + std::string(100000, ']') + "}}");
    options.saveDir = folder.path;
    startGame();
    run("wait 2\n");
    EXPECT_TRUE(std::filesystem::exists(folder.path + "/mylocalsave.json.damaged"));
    auto saved = nlohmann::json::parse(record());
    EXPECT_EQ(saved["values"]["lv_scores"], nlohmann::json(std::vector<int>(11, 0)));
    EXPECT_FALSE(dump().dump().empty()) << "dump works on the fresh record";
}

// Whatever stands where the save should be, the game starts at once and afresh, and the thing
// is set aside where it can be.
TEST_F(SaveRecord, ASaveThatIsNoFileIsSetAsideWithoutWaitingOrReadingItWhole) {
    struct Case {
        const char* what;
        std::function<void(const std::string&)> plantAt;
    };
    const Case cases[] = {
        {"a named pipe", [](const std::string& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); }},
        {"a link to /dev/zero", [](const std::string& at) { std::filesystem::create_symlink("/dev/zero", at); }},
        {"a link to /dev/urandom", [](const std::string& at) { std::filesystem::create_symlink("/dev/urandom", at); }},
        {"a file of 100 MB",
         [](const std::string& at) {
             std::ofstream(at).put('{');
             std::filesystem::resize_file(at, 100u << 20);  // sparse: takes no room on the disk
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        testing_support::TempFolder here;
        c.plantAt(here.file("mylocalsave.json"));
        options.saveDir = here.path;
        ::alarm(60);  // a game that blocks in open() would otherwise wait here for ever
        startGame();
        run("wait 2\n");
        ::alarm(0);
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(here.file("mylocalsave.json.damaged"))));
        EXPECT_EQ(dump()["save"]["lv_scores"], nlohmann::json(std::vector<int>(11, 0))) << "a fresh record";
        std::ifstream in(here.file("mylocalsave.json"));
        EXPECT_EQ(nlohmann::json::parse(in, nullptr, false)["values"]["lv_scores"], nlohmann::json(std::vector<int>(11, 0)))
            << "written afresh as a regular file";
        TearDown();
    }
}

// Numbers the game can never have written are damaged data: the whole record where the store
// cannot hold them, the result list where the game cannot. Nothing is summed or shown wrapped.
TEST_F(SaveRecord, StoredNumbersOutsideWhatTheGameMakesCountAsDamaged) {
    struct Case {
        const char* record;
        bool setAside;
        const char* score, *time;  // what the results screen then shows
    };
    const Case cases[] = {
        {R"({"format":1,"values":{"lv_scores":[0,9223372036854775807,9223372036854775807,0,0,0,0,0,0,0,0],"lv_usedtimes":[0,5,5,0,0,0,0,0,0,0,0]}})", false, "0", "0 Min 10 Sec "},
        {R"({"format":1,"values":{"lv_scores":[0,18446744073709551615,0,0,0,0,0,0,0,0,0],"lv_usedtimes":[0,5,0,0,0,0,0,0,0,0,0]}})", true, "0", "0 Min 0 Sec "},
        {R"({"format":1,"values":{"lv_scores":[0,100,0,0,0,0,0,0,0,0,0],"lv_usedtimes":[0,-125,0,0,0,0,0,0,0,0,0]}})", false, "100", "0 Min 0 Sec "},
        {R"({"format":1,"values":{"lv_scores":[0,100,0,0,0,0,0,0,0,0,0],"lv_usedtimes":[0,153722867280912930,0,0,0,0,0,0,0,0,0]}})", false, "100", "0 Min 0 Sec "},
        {R"({"format":-5,"values":{"lv_scores":[0,100,0,0,0,0,0,0,0,0,0]}})", true, "0", "0 Min 0 Sec "},
        {R"({"format":18446744073709551615,"values":{"lv_scores":[0,100,0,0,0,0,0,0,0,0,0]}})", true, "0", "0 Min 0 Sec "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.record);
        testing_support::TempFolder here;
        std::ofstream(here.file("mylocalsave.json")) << c.record;
        options.saveDir = here.path;
        startGame(1136, 640, CATHALL_ASSET_DIR);
        run("wait 20\n");
        ASSERT_EQ(game().currentFrame(), shell::MainGame::kTitle);
        EXPECT_EQ(std::filesystem::exists(here.file("mylocalsave.json.damaged")), c.setAside);
        auto d = dump();
        EXPECT_FALSE(d["texts"].contains("usedtime")) << "the plaque shows no run: " << d["texts"];
        game().gotoAndStop(shell::MainGame::kLevel);
        game().gotoAndStop(shell::MainGame::kResults);
        d = dump();
        EXPECT_EQ(d["texts"]["score"], c.score);
        EXPECT_EQ(d["texts"]["usedtime"], c.time);
        TearDown();
    }
}

TEST_F(SaveRecord, ASecondCopyPlaysWithoutSavingAndSaysSoOnce) {
    options.saveDir = folder.path;
    startGame();  // holds the folder; nothing written yet
    // The second copy is another process, as it would be: the game's own program, started
    // afresh (a fork of this one would inherit its threads' locks).
    testing_support::TempFolder logs;
    {
        std::ofstream script(logs.file("second.txt"));
        script << "wait 2\ntap startbtn\nwait 9\nkey back\nwait 2\ntap startbtn\nwait 9\n";
    }
    int status = 0;
    const std::string text = apptest::runCommand(std::string(CATHALL_BINARY) + " --headless --assets '" + options.assets +
                                                     "' --save-dir '" + folder.path + "' --script '" +
                                                     logs.file("second.txt") + "' 2>&1 >/dev/null",
                                                 status);
    ASSERT_EQ(status, 0) << text;
    EXPECT_NE(text.find("in use by another copy"), std::string::npos) << text;
    EXPECT_EQ(text.find("in use by another copy"), text.rfind("in use by another copy")) << text;
    EXPECT_FALSE(std::filesystem::exists(folder.path + "/mylocalsave.json")) << "the second copy wrote nothing";
    run("wait 2\n");
    EXPECT_TRUE(std::filesystem::exists(folder.path + "/mylocalsave.json")) << "the first copy still saves";
}

}  // namespace
