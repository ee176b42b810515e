// The artwork is read late: a picture's SVG file is parsed when the game first shows it, the
// rasters are kept within a budget that follows the surface, and the rooms next to the one shown
// are rastered on a thread of their own. What goes wrong late must still be told, and the
// thread must never outlive the program.

#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "RunProgram.h"
#include "app/Headless.h"
#include "platform/SoundFiles.h"
#include "platform/TempFolder.h"
#include "runtime/PictureArt.h"

namespace {

namespace fs = std::filesystem;

// A copy of an artwork folder in which a test spoils files.
struct ArtworkCopy {
    testing_support::TempFolder temp;
    std::string folder = temp.file("assets");

    explicit ArtworkCopy(const std::string& from) { fs::copy(from, folder, fs::copy_options::recursive); }
    void spoil(const std::string& file, const std::string& bytes) const { temp.write("assets/" + file, bytes); }
};

// What the program writes on std::cerr while it lives.
struct CapturedErrors {
    std::ostringstream text;
    std::streambuf* old = std::cerr.rdbuf(text.rdbuf());
    ~CapturedErrors() { std::cerr.rdbuf(old); }
    CapturedErrors() = default;
    CapturedErrors(const CapturedErrors&) = delete;
    CapturedErrors& operator=(const CapturedErrors&) = delete;
};

size_t count(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
    return n;
}

const char* const kBrokenSvg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\"><g><rect";

TEST(LateArtwork, ABadPictureMetAfterStartUpIsToldOnceAndTheGameGoesOn) {
    ArtworkCopy art(CATHALL_TEST_DATA "/demo-assets");
    art.spoil("demo/room2.svg", kBrokenSvg);
    CapturedErrors errors;
    app::Options options;
    options.headless = true;
    options.assets = art.folder;
    app::Headless h(options);
    ASSERT_TRUE(h.start());
    std::ostringstream out, err;
    auto run = [&](const std::string& script) {
        std::istringstream in(script);
        EXPECT_TRUE(h.run(in, out, err)) << err.str();
    };
    run("wait 5\n");
    EXPECT_EQ(errors.text.str().find("room2.svg"), std::string::npos)
        << "the second room's picture was read before it was needed:\n" << errors.text.str();

    // Into the second room and back, and in again.
    run("tap t_room2\nwait 9\ntap t_room1\nwait 9\ntap t_room2\nwait 9\n");
    const std::string told = errors.text.str();
    EXPECT_EQ(count(told, "room2.svg"), 1u) << told;
    EXPECT_NE(told.find("cathall: artwork: demo/demo.json: symbol 'room2_bg': "), std::string::npos) << told;
    EXPECT_NE(told.find(art.folder + "/demo/room2.svg"), std::string::npos) << told;

    out.str("");
    run("tap t_room1\nwait 9\ntap cat\ndump\n");
    const auto j = nlohmann::json::parse(out.str());
    EXPECT_EQ(j["room"], "room1");
    EXPECT_EQ(j["jumps"], 1);
    EXPECT_TRUE(err.str().empty()) << err.str();
}

TEST(LateArtwork, TheArtworkCheckStillReadsAndDecodesEverything) {
    struct Case {
        const char* file;
        std::string bytes;
        const char* says;
    };
    // A sound whose header measures but which has no sound in it.
    const std::string noSound = testing_support::oggPage(7, 0, 0, testing_support::vorbisIdentification(44100, 2), 0x02) +
                                testing_support::oggPage(7, 1, 44100, "audio", 0x04);
    const Case cases[] = {
        {"rooms/wall2/r26.svg", kBrokenSvg, "rooms/wall2/r26.svg"},
        {"sounds/menu_click.mp3", noSound, "the sound file "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        ArtworkCopy art(CATHALL_ASSET_DIR);
        art.spoil(c.file, c.bytes);
        int status = -1;
        const std::string out =
            apptest::runCommand(std::string(CATHALL_BINARY) + " --check-assets --assets " + art.folder + " 2>&1", status);
        EXPECT_EQ(status, 1) << out;
        EXPECT_EQ(count(out, c.file), 1u) << out;
        EXPECT_NE(out.find(c.says), std::string::npos) << out;
        EXPECT_NE(out.find("1 problem(s) in the artwork"), std::string::npos) << out;
    }
}

TEST(LateArtwork, TheRasterBudgetFollowsTheSurface) {
    double design = 0;
    auto budgetAt = [&design](int width, int height) {
        app::Options options;
        options.headless = true;
        options.assets = CATHALL_ASSET_DIR;
        options.width = width;
        options.height = height;
        app::Headless h(options);
        EXPECT_TRUE(h.start());
        h.waitTicks(3);
        h.program->draw();
        design = h.program->renderer.designArea;
        return rt::PictureArt::cacheBudget();
    };
    const size_t small = budgetAt(1136, 640);
    const size_t large = budgetAt(2048, 1536);
    ASSERT_GT(design, 0) << "the game gives its design screen";
    const auto least = static_cast<size_t>(design * rt::PictureArt::kLeastDesignScreens * 4);
    // The smaller window is still given the least budget; the larger, kScreensOfRasters screens
    // of its own.
    EXPECT_EQ(small, least);
    EXPECT_EQ(large, std::max(least, static_cast<size_t>(2048.0 * 1536.0 * rt::PictureArt::kScreensOfRasters * 4)));
    EXPECT_GT(large, small);
    EXPECT_EQ(budgetAt(1136, 640), small) << "the budget went back down with the surface";
}

TEST(LateArtwork, TheRoomsThreadNeverOutlivesTheProgram) {
    // The program ends right after the first room is shown, while the rooms next to it are being
    // rastered; and after lingering there, once they are done. Either way it leaves at once and
    // cleanly: a thread still running at the end would hang or crash the exit.
    struct Case {
        const char* when;
        const char* script;
    };
    const Case cases[] = {
        {"while rastering", "wait 2\\ntap startbtn\\nwait 1\\n"},
        {"after lingering", "wait 2\\ntap startbtn\\nwait 9\\nwaitms 3000\\nsleep 1500\\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.when);
        testing_support::TempFolder save;
        int status = -1;
        const std::string out = apptest::runCommand(std::string("printf '%b' '") + c.script + "' | timeout 60 " +
                                                        CATHALL_BINARY + " --headless --assets " CATHALL_ASSET_DIR
                                                        " --script - --save-dir " + save.path + " 2>&1",
                                                    status);
        EXPECT_EQ(status, 0) << out;
        EXPECT_EQ(out.find("terminate"), std::string::npos) << out;
    }
}

}  // namespace
