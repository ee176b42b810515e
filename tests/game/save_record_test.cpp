// The save record as the game meets it at start: a record of the wrong shape, a hostile file,
// a second copy of the game in the same folder.

#include <gtest/gtest.h>

#include <filesystem>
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
