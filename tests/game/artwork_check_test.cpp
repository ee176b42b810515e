// The artwork check knows what the code relies on: a room, a hotspot or a named object of a
// screen that the artwork lacks is reported with the symbol that should hold it.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "StandInArtwork.h"
#include "rooms/HouseArtwork.h"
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

// The shake areas and the walls' spots: what the view check names, with the file, the view and
// the spot, on a stand-in whose hall and close-ups are edited to show each fault once.
TEST(ArtworkCheck, NamesShakeAreasWithNothingToShakeAndSpotsAViewDoesNotShow) {
    namespace fs = std::filesystem;
    std::string dir = gametest::writeStandInArtwork();
    auto edit = [&](auto change) {
        auto path = fs::path(dir) / "scene.json";
        nlohmann::json j = nlohmann::json::parse(std::ifstream(path));
        change(j["symbols"]);
        std::ofstream(path) << j.dump();
    };
    auto place = [](const char* sym, const char* name) { return nlohmann::json{{"symbol", sym}, {"name", name}}; };
    edit([&](nlohmann::json& s) {
        s["card_t"] = gametest::rect(0, 0, 50, 50);
        // In the hall: a card two clips deep, shaken from the hall; a panel with a class of its own
        // whose shake area names the hall's card, which is not the panel's.
        s["pocket_t"] = {{"type", "clip"}, {"frames", 1}, {"children", {place("card_t", "card")}}};
        s["shelf_t"] = {{"type", "clip"}, {"frames", 2}, {"children", {{{"symbol", "pocket_t"}, {"frame", 2}}}}};
        s["panel_t"] = {{"type", "clip"}, {"class", "TestPickupRoom"}, {"frames", 1}, {"children", {place("hot", "shake_card")}}};
        for (auto& c : {place("shelf_t", "shelf"), place("hot", "shake_card"), place("panel_t", "panel")})
            s["r0"]["children"].push_back(c);
        // A close-up with no code: a shake area for nothing, and the card placed unnamed.
        for (auto& c : {place("hot", "shake_ghost"), nlohmann::json{{"symbol", "card_t"}}})
            s["r15"]["children"].push_back(c);
    });
    fs::create_directories(fs::path(dir) / "rooms" / "wall1");
    fs::create_directories(fs::path(dir) / "rooms" / "wall2");
    fs::create_directories(fs::path(dir) / "rooms" / "wall3");  // no spots.json: nothing to check
    std::ofstream(fs::path(dir) / "rooms" / "wall1" / "spots.json") << R"({"comment": "the card",
        "spots": [{"spot": "mayo_card", "symbol": "card_t", "views": ["r0", "r15", "r12", "r99"]},
                  {"spot": "lost", "symbol": "no_such_t", "views": []}]})";
    std::ofstream(fs::path(dir) / "rooms" / "wall2" / "spots.json") << R"({"spots": [{"spot": "pan", "views": "r2"}]})";

    shell::registerClasses();
    rt::ClassRegistry::global().bind<gametest::TestPickupRoom>("TestPickupRoom");
    rt::Library library;
    library.loadFolder(dir);
    ASSERT_EQ(library.problems().size(), 0u) << library.problems()[0].str();
    rooms::checkViews(library);
    std::vector<std::string> problems;
    for (auto& p : library.problems()) problems.push_back(p.str());

    EXPECT_TRUE(mentions(problems, "'r15'", "'shake_ghost'"));
    EXPECT_TRUE(mentions(problems, "'panel_t'", "'shake_card'")) << "a panel with a class is a view of its own";
    EXPECT_FALSE(mentions(problems, "'r0'", "shake_card")) << "the hall's card is two clips deep, on frame 2";
    EXPECT_TRUE(mentions(problems, "rooms/wall1/spots.json", "spot 'mayo_card': the view 'r12' places no instance of 'card_t'"));
    EXPECT_TRUE(mentions(problems, "rooms/wall1/spots.json", "the view 'r99' is no clip"));
    EXPECT_TRUE(mentions(problems, "rooms/wall1/spots.json", "spot 'lost': no such symbol"));
    EXPECT_TRUE(mentions(problems, "rooms/wall2/spots.json", "spot 1 needs"));
    EXPECT_EQ(problems.size(), 6u) << ::testing::PrintToString(problems);

    // A file that is no JSON at all is named too.
    std::ofstream(fs::path(dir) / "rooms" / "wall2" / "spots.json") << "{\"spots\": [";
    rt::Library again;
    again.loadFolder(dir);
    rooms::checkViews(again);
    problems.clear();
    for (auto& p : again.problems()) problems.push_back(p.str());
    EXPECT_TRUE(mentions(problems, "rooms/wall2/spots.json", "not valid JSON")) << ::testing::PrintToString(problems);
    fs::remove_all(dir);
}

}  // namespace
