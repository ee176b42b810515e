// The level's answers live in assets/level.json, and every clue in the house must give away
// exactly those answers: a bad entry is named by its key, and a clue that disagrees with the file
// is named by the clue.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "app/Game.h"
#include "platform/TempFolder.h"
#include "rooms/LevelData.h"
#include "runtime/Library.h"

namespace {

// Tests the answers file at two depths. LevelData::parse is given text directly, with this valid
// sample as the base that each case spoils in one place. CheckedArtwork goes through the whole
// load instead: it copies the real assets to a temporary folder, edits level.json there and
// collects what the library reports. In both, bad data comes back as a list of messages, and the
// tests look in them for the name of the key or clue at fault.
const char* kGood = R"({"r21_pwd": [5,7,4,8], "r262_pwd": [7,4,5,9], "r367_pwd": [3,8,1,6],
                        "r26pwd": [4,2,7,5], "r362_pwd": [3,1,4,2], "board": "lurprulpur"})";

TEST(LevelData, ReadsEveryAnswer) {
    std::vector<std::string> problems;
    auto d = rooms::LevelData::parse(kGood, problems);
    EXPECT_TRUE(problems.empty());
    EXPECT_EQ(d.r21_pwd, (rooms::LevelData::Code{5, 7, 4, 8}));
    EXPECT_EQ(d.r362_pwd, (rooms::LevelData::Code{3, 1, 4, 2}));
    EXPECT_EQ(d.board, "lurprulpur");
}

TEST(LevelData, NamesTheKeyOfEveryBadEntry) {
    struct Case {
        const char* key;
        nlohmann::json value;
        const char* says;
    };
    // The upper limit differs by lock: 9, 7 or 4. A string in place of a list is reported like a
    // list of the wrong length. The first bad board does have ten letters, but ends in d, so its
    // message covers a wrong letter as well as a wrong count.
    const Case cases[] = {
        {"r21_pwd", nlohmann::json::array({5, 7, 4, 0}), "outside the dials' 1..9"},
        {"r262_pwd", nlohmann::json::array({10, 1, 1, 1}), "outside the dials' 1..9"},
        {"r367_pwd", nlohmann::json::array({1, 2, 3}), "list of four"},
        {"r26pwd", nlohmann::json::array({4, 2, 8, 5}), "outside the dials' 1..7"},
        {"r362_pwd", nlohmann::json::array({3, 1, 5, 2}), "outside the dials' 1..4"},
        {"r362_pwd", "3142", "list of four"},
        {"board", "lurprulpud", "ten letters"},
        {"board", "lurp", "ten letters"},
    };
    for (auto& c : cases) {
        // Parsed afresh for each case, so that one spoiled key does not carry over into the next.
        nlohmann::json j = nlohmann::json::parse(kGood);
        j[c.key] = c.value;
        std::vector<std::string> problems;
        auto d = rooms::LevelData::parse(j.dump(), problems);
        // Exactly one: a bad entry must not set off complaints about the good ones.
        ASSERT_EQ(problems.size(), 1u) << c.key << " " << c.value;
        EXPECT_NE(problems[0].find(c.key), std::string::npos) << problems[0];
        EXPECT_NE(problems[0].find(c.says), std::string::npos) << problems[0];
    }
    for (const char* key : {"r21_pwd", "board"}) {
        nlohmann::json j = nlohmann::json::parse(kGood);
        j.erase(key);
        std::vector<std::string> problems;
        rooms::LevelData::parse(j.dump(), problems);
        ASSERT_EQ(problems.size(), 1u) << key;
        EXPECT_NE(problems[0].find(key), std::string::npos) << problems[0];
    }
}

// The real artwork in a folder of its own, with level.json changed.
struct CheckedArtwork : ::testing::Test {
    testing_support::TempFolder folder;
    // Returns the problems found after `change` has edited level.json, as text. The steps depend
    // on their order: the file is changed before the folder is loaded, and expectArtwork states
    // what the artwork must hold before checkExpectations tests it.
    std::vector<std::string> check(const std::function<void(nlohmann::json&)>& change) {
        namespace fs = std::filesystem;
        // A test may call this several times on the same folder. Overwriting brings back the
        // original level.json, so the changes do not add up.
        fs::copy(CATHALL_ASSET_DIR, folder.path, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        const std::string file = folder.file("level.json");
        nlohmann::json j = nlohmann::json::parse(std::ifstream(file));
        change(j);
        // The stream is a temporary, closed at the end of this statement, so the text is on disk
        // before the library reads it.
        std::ofstream(file) << j.dump();
        app::registerGameClasses();
        rt::Library library;
        library.loadFolder(folder.path);
        library.checkClasses();
        app::expectArtwork(library);
        library.checkExpectations();
        std::vector<std::string> out;
        for (auto& p : library.problems()) out.push_back(p.str());
        return out;
    }
    // Both texts must stand in the same message; finding them in two separate problems does not
    // count.
    static bool says(const std::vector<std::string>& problems, const std::string& a, const std::string& b) {
        for (auto& p : problems)
            if (p.find(a) != std::string::npos && p.find(b) != std::string::npos) return true;
        return false;
    }
};

TEST_F(CheckedArtwork, TheRealCluesAgreeWithTheLevel) {
    EXPECT_EQ(check([](nlohmann::json&) {}), std::vector<std::string>{});
}

TEST_F(CheckedArtwork, ACodeOutOfRangeIsNamedByItsKey) {
    // The message counts places from 1, so the 9 at index 2 is value 3.
    auto problems = check([](nlohmann::json& j) { j["r26pwd"] = {4, 2, 9, 5}; });
    EXPECT_TRUE(says(problems, "level.json", "\"r26pwd\" value 3 is 9")) << ::testing::PrintToString(problems);
}

TEST_F(CheckedArtwork, ACodeTheCluesDoNotShowIsNamedByTheClue) {
    struct Case {
        const char* key;
        nlohmann::json value;
        const char* clue;
    };
    // Each replacement is within its lock's range and would pass the parser, so just the
    // comparison with the clue can find it. On the pantry's letter dials 5, 7, 4, 9 reads M, A, Y,
    // Z, and 8 would be the O.
    const Case cases[] = {
        {"r21_pwd", {5, 7, 4, 9}, "clue_r21_pwd"},     // "MAYZ" where the recipe says MAYO
        {"r262_pwd", {7, 4, 5, 8}, "clue_r262_pwd"},
        {"r367_pwd", {3, 8, 1, 7}, "clue_r367_pwd"},
        {"r26pwd", {4, 2, 7, 6}, "clue_r26pwd"},
        {"r362_pwd", {1, 3, 4, 2}, "clue_r362_pwd"},
        {"board", "rulprulpur", "clue_board"},
    };
    for (auto& c : cases) {
        auto problems = check([&](nlohmann::json& j) { j[c.key] = c.value; });
        EXPECT_TRUE(says(problems, c.clue, "level.json")) << c.key << ": " << ::testing::PrintToString(problems);
    }
}

}  // namespace
