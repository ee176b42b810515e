// The headless automation that our acceptance tests drive the game through: each command of a
// script, as a player would use it, on the runtime's sample stage (tests/data/demo-assets).

#include <gtest/gtest.h>


#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "RunProgram.h"
#include "app/Headless.h"
#include "platform/TempFolder.h"
#include "runtime/Clip.h"
#include "runtime/gfx/Surface.h"

namespace {

// Both streams gather text across run() calls. Only dump() empties out, and the fixture leaves err
// alone, so a test that checks err twice must clear it in between.
struct Automation : ::testing::Test {
    app::Options options;
    std::unique_ptr<app::Headless> h;
    std::ostringstream out, err;

    void SetUp() override {
        options.headless = true;
        options.assets = CATHALL_TEST_DATA "/demo-assets";
        // The options must be filled before this. The assertion that follows is fatal, so a failed
        // start skips the test body.
        h = std::make_unique<app::Headless>(options);
        ASSERT_TRUE(h->start());
    }
    // Drops the result of Headless::run, so that scripts with deliberate mistakes can be played;
    // tests judge by err instead.
    void run(const std::string& script) {
        std::istringstream in(script);
        h->run(in, out, err);
    }
    // Empties out first so that the parser meets one JSON document only; what earlier scripts
    // printed is lost. A dump also uses up the list of sounds, so keep its result when several
    // values are needed.
    nlohmann::json dump() {
        out.str("");
        run("dump\n");
        return nlohmann::json::parse(out.str());
    }
};

TEST_F(Automation, TappingTheCatMakesItJumpAndPlaysItsSound) {
    run("wait 1\ntap cat\n");
    auto j = dump();
    EXPECT_EQ(j["room"], "room1");
    EXPECT_EQ(j["jumps"], 1);
    EXPECT_EQ(j["sounds"], nlohmann::json::array({"meow"}));
    EXPECT_EQ(j["texts"]["status"], "Jumps: 1   Bounces: 0");
    EXPECT_EQ(dump()["sounds"], nlohmann::json::array()) << "a dump reports each sound once";
    EXPECT_TRUE(err.str().empty()) << err.str();
}

TEST_F(Automation, TheCrossFadeBlocksTapsUntilTheCurtainIsGone) {
    run("tap t_room2\nwait 3\n");
    EXPECT_EQ(dump()["fading"], true);
    run("tap t_room1\n");  // lands on the curtain: ignored
    // Three ticks and then five more end the first fade. Had the tap in between been taken, the
    // room would have turned back to room1.
    run("wait 5\n");
    auto j = dump();
    EXPECT_EQ(j["room"], "room2");
    EXPECT_EQ(j["fading"], false);
    run("tap t_room1\nwait 8\n");
    EXPECT_EQ(dump()["room"], "room1");
}

TEST_F(Automation, WaitingAdvancesTheClockByTicksOrMilliseconds) {
    // Differences are compared, since starting up may already have moved the clock. Thirty ticks
    // make 1000 ms, so 100 ms more make three whole ticks: 30 + 3 = 33.
    uint64_t start = h->clock.nowMs();
    uint64_t ticks = h->program->stage.ticksDone();
    run("wait 30\n");
    EXPECT_EQ(h->clock.nowMs() - start, 1000u);
    EXPECT_EQ(h->program->stage.ticksDone() - ticks, 30u);
    run("waitms 100\n");
    EXPECT_EQ(h->clock.nowMs() - start, 1100u);
    EXPECT_EQ(h->program->stage.ticksDone() - ticks, 33u);
}

TEST_F(Automation, MistakesPrintOneErrorLineAndTheScriptGoesOn) {
    run("tap nobody\nfly away\nwait x\nkey home\ntype cat hello\ntap cat\n");
    std::istringstream lines(err.str());
    std::vector<std::string> errors;
    for (std::string l; std::getline(lines, l);) errors.push_back(l);
    // Five of the six lines are wrong. This has to be an ASSERT: with fewer errors the indexing
    // below would run past the end.
    ASSERT_EQ(errors.size(), 5u) << err.str();
    EXPECT_EQ(errors[0], "error: no visible object is named 'nobody'");
    EXPECT_EQ(errors[1], "error: unknown command 'fly'");
    EXPECT_EQ(errors[4], "error: 'cat' is no input text field");
    EXPECT_EQ(dump()["jumps"], 1) << "the last line still ran";
}

TEST_F(Automation, TypePutsTextIntoAnInputFieldWithinItsLimit) {
    run("tap t_room2\nwait 9\ntype yourname 小猫咪 Mimi\n");
    EXPECT_EQ(dump()["texts"]["yourname"], "小猫咪 Mimi");
    // Twenty letters, a to t, are cut after the fifteenth, o. The result starts with a, so typing
    // replaces the earlier text and does not add to it.
    run("type yourname abcdefghijklmnopqrst\n");
    EXPECT_EQ(dump()["texts"]["yourname"], "abcdefghijklmno") << "the field takes 15 characters";
    EXPECT_TRUE(h->display.textInputOn) << "the field has the focus and the keyboard is up";
    run("key back\n");
    EXPECT_FALSE(h->display.textInputOn) << "the back key first puts the keyboard away";
    EXPECT_FALSE(h->program->quitting);
}

TEST_F(Automation, SwipesDoubleTapsAndTheAppsLifecycle) {
    run("swipe scene 0 -1\nwait 9\n");
    EXPECT_EQ(dump()["room"], "room1") << "an upward swipe turns nowhere";
    run("swipe scene -1 0\nwait 9\n");
    EXPECT_EQ(dump()["room"], "room2");

    run("dtap ball\n");
    EXPECT_EQ(dump()["bounces"], 2) << "the first tap of a double tap is a tap of its own";

    // Swipes back to the cat's room before looking it up. The cast gives null when the object is
    // missing or is no Clip, which the assertion below catches before the pointer is used.
    auto* cat = [&] {
        run("swipe scene 1 0\nwait 9\n");
        return dynamic_cast<rt::Clip*>(h->program->stage.find("cat"));
    }();
    ASSERT_TRUE(cat);
    run("deactivate\n");
    int napping = cat->currentFrame();
    run("wait 10\n");
    EXPECT_EQ(cat->currentFrame(), napping) << "nothing moves in the background";
    EXPECT_EQ(dump()["active"], false);
    run("activate\nwait 1\n");
    EXPECT_NE(cat->currentFrame(), napping);
}

TEST_F(Automation, AnUnchangedFrameIsShownAgainOnlyWhenTheWindowLostIt) {
    // This first draw settles what start-up left to paint, so that the count taken next is a
    // steady base.
    h->program->draw();
    int shown = h->display.presentCount;
    EXPECT_FALSE(h->program->draw());
    EXPECT_EQ(h->display.presentCount, shown) << "nothing changed, nothing drawn or shown";
    platform::InputEvent expose;
    expose.type = platform::InputEvent::Type::Expose;
    h->display.inject(expose);
    // The step lets the program take the injected event before the draw. One expose brings one
    // more present: the second draw adds none.
    h->program->step(0);
    h->program->draw();
    EXPECT_EQ(h->display.presentCount, shown + 1);
    h->program->draw();
    EXPECT_EQ(h->display.presentCount, shown + 1);
}

TEST_F(Automation, TheBackKeyEndsTheRunAndTheScriptWithIt) {
    // Plain run() and not dump(), whose parser would throw on the empty output expected here.
    run("key back\ndump\n");
    EXPECT_TRUE(h->program->quitting);
    EXPECT_TRUE(out.str().empty()) << "nothing runs after the app has quit";
}

TEST_F(Automation, HiddenObjectsCannotBeTapped) {
    run("wait 1\n");
    h->program->stage.find("cat")->visible = false;
    run("tap cat\n");
    EXPECT_NE(err.str().find("no visible object is named 'cat'"), std::string::npos);
}

TEST_F(Automation, PathsNameObjectsFromTheRoot) {
    run("tap scene/nobody\n");
    EXPECT_NE(err.str().find("'scene/nobody'"), std::string::npos);
    err.str("");
    run("tap scene/cat\n");
    EXPECT_TRUE(err.str().empty()) << err.str();
    EXPECT_EQ(dump()["jumps"], 1);
}

TEST_F(Automation, ShotWritesTheSurfaceAndTreeListsTheDisplay) {
    testing_support::TempFolder folder;
    const std::string file = folder.file("shot.png");
    run("resize 1024 768\nshot " + file + "\ntree scene\n");
    std::string error;
    auto png = gfx::Surface::loadPng(file, error);
    ASSERT_TRUE(png) << error;
    EXPECT_EQ(png->width(), 1024);
    EXPECT_EQ(png->height(), 768);

    auto tree = nlohmann::json::parse(out.str());
    EXPECT_EQ(tree["name"], "scene");
    EXPECT_EQ(tree["class"], "DemoScene");
    EXPECT_EQ(tree["frame"], 1);
    bool hasCat = false;
    for (auto& c : tree["children"]) hasCat = hasCat || c["name"] == "cat";
    EXPECT_TRUE(hasCat);
}

// The shell's printf turns each \n written in input into a line end; input stands in single quotes
// and so must hold none. The status is that of the game, which is last in the pipe.
std::string runProgram(const std::string& args, const std::string& input, int& status) {
    std::string cmd = std::string("printf '%b' '") + input + "' | " + CATHALL_BINARY + " " + args + " 2>&1";
    return apptest::runCommand(cmd, status);
}

TEST(CommandLine, ScriptsComeFromStandardInputAndPrintOneJsonLinePerDump) {
    int status = -1;
    std::string out = runProgram(std::string("--headless --assets ") + CATHALL_TEST_DATA "/demo-assets --script - --seed 3 --size 800x600", "tap cat\\nwait 2\\ndump\\n", status);
    EXPECT_EQ(status, 0);
    // The whole output must be one JSON document, so a stray line on either stream fails the test.
    auto j = nlohmann::json::parse(out);
    EXPECT_EQ(j["jumps"], 1);
    EXPECT_EQ(j["frame"], 1);
}

TEST(CommandLine, OptionsAndTheArtworkCheck) {
    struct Case {
        const char* args;
        int status;
        const char* says;
    };
    const Case cases[] = {
        {"--help", 0, "--headless"},
        {"--check-assets", 0, "has no problems"},
        {"--size 12", 2, "--size takes WIDTHxHEIGHT"},
        {"--bogus", 2, "unknown option '--bogus'"},
        {"--script x.txt", 2, "--script needs --headless"},
        {"--no-browser", 2, "--no-browser needs --headless"},
        {"--check-assets --assets /nonexistent", 1, "cannot open the library index"},
    };
    for (auto& c : cases) {
        int status = -1;
        std::string out = runProgram(c.args, "", status);
        EXPECT_EQ(status, c.status) << c.args << "\n" << out;
        EXPECT_NE(out.find(c.says), std::string::npos) << c.args << "\n" << out;
    }
}

// `--lang` stands in for the system's code, so it is read as the system's code is.
TEST(CommandLine, TheLanguageGivenIsReadAsTheSystemsWouldBe) {
    for (const auto& [given, taken] : {std::pair{"zh-Hant-HK", "zh-TW"}, std::pair{"zh-Hans", "zh-CN"},
                                       std::pair{"zh", "zh-CN"}, std::pair{"fr-CA", "fr-CA"}}) {
        std::string args[] = {"cathall", "--headless", "--lang", given};
        char* argv[] = {args[0].data(), args[1].data(), args[2].data(), args[3].data()};
        app::Options o;
        std::string error;
        ASSERT_TRUE(app::parseOptions(4, argv, o, error)) << error;
        EXPECT_EQ(o.lang, taken) << given;
    }
}

}  // namespace
