// The artwork check knows what the code relies on: a room, a hotspot or a named object of a
// screen that the artwork lacks is reported with the symbol that should hold it.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "StandInArtwork.h"
#include "runtime/Library.h"
#include "shell/Artwork.h"

namespace {

// Runs the whole check on a folder and returns its problems as text. The order matters: classes
// are registered before the library checks them, and expectArtwork() states the needs before
// checkExpectations() compares them with what was loaded.
std::vector<std::string> check(const std::string& folder) {
    shell::registerClasses();
    rt::ClassRegistry::global().bind<gametest::TestPickupRoom>("TestPickupRoom");
    rt::Library library;
    library.loadFolder(folder);
    library.checkClasses();
    shell::expectArtwork(library);
    library.checkExpectations();
    std::vector<std::string> out;
    for (auto& p : library.problems()) out.push_back(p.str());
    return out;
}

// Both texts must stand in the same problem; a symbol named in one and an object in another don't
// count.
bool mentions(const std::vector<std::string>& problems, const std::string& a, const std::string& b) {
    for (auto& p : problems)
        if (p.find(a) != std::string::npos && p.find(b) != std::string::npos) return true;
    return false;
}

TEST(ArtworkCheck, FindsWhatTheCodeNeedsAndNamesWhereItIsMissing) {
    std::string dir = gametest::writeStandInArtwork();
    // With nothing reported at first, whatever is found later comes from the edits below.
    EXPECT_EQ(check(dir), std::vector<std::string>{}) << "the stand-in has everything";

    // Rewrites one file in place. The reading stream is a temporary, closed once parsing is done,
    // before the output stream empties the same file.
    auto edit = [&](const char* file, auto change) {
        auto path = std::filesystem::path(dir) / file;
        nlohmann::json j = nlohmann::json::parse(std::ifstream(path));
        change(j["symbols"]);
        std::ofstream(path) << j.dump();
    };
    edit("scene.json", [](nlohmann::json& s) {
        auto& kids = s["r26"]["children"];
        for (auto it = kids.begin(); it != kids.end(); ++it)
            if ((*it).value("name", "") == "t_r26_2") {
                // Erasing invalidates the iterator, so the loop has to stop here.
                kids.erase(it);
                break;
            }
        s["GameScene1"]["labels"].erase("r36_9");
        auto& hall = s["r0"]["children"];
        hall.erase(hall.end() - 1);  // back_r4
    });
    edit("shell.json", [](nlohmann::json& s) {
        auto& kids = s["MainGame"]["children"];
        for (auto it = kids.begin(); it != kids.end(); ++it)
            if ((*it).value("name", "") == "startbtn") {
                kids.erase(it);
                break;
            }
        // Counted from 0 among all the bar's children; the item at this place is ids[3], as
        // checked below.
        s["ItemsBar"]["children"].erase(5);  // an item
    });
    // A new Library reads the folder afresh, so nothing of the first check is carried over.
    auto problems = check(dir);
    EXPECT_TRUE(mentions(problems, "'r26'", "t_r26_2")) << "a hotspot missing from its room";
    EXPECT_TRUE(mentions(problems, "'GameScene1'", "r36_9")) << "a room's frame label";
    EXPECT_TRUE(mentions(problems, "'r0'", "back_r4")) << "the hall's button";
    EXPECT_TRUE(mentions(problems, "'MainGame'", "startbtn"));
    EXPECT_TRUE(mentions(problems, "'ItemsBar'", inventory::ItemsBar::ids[3]));
    // Five things were taken out, so this rules out both a loss reported twice and complaints
    // about anything untouched.
    EXPECT_EQ(problems.size(), 5u) << ::testing::PrintToString(problems);
    std::filesystem::remove_all(dir);
}

}  // namespace
