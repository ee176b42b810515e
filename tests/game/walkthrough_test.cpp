// The whole game played with real taps from the title to the results, on the real artwork, the
// lock codes read from level.json and the kitchen's code from the kitty's board. Set
// CATHALL_SHOTS to a folder to keep the pictures of each room before and after its puzzle.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <utility>

#include "app/Headless.h"
#include "app/HeadlessHands.h"
#include "app/Walkthrough.h"
#include "text/Langs.h"

namespace {

struct Playthrough : ::testing::Test {
    app::Options options;
    std::unique_ptr<app::Headless> h;
    void SetUp() override {
        text::Langs::init_texts();
        options.headless = true;
        options.assets = CATHALL_ASSET_DIR;
        options.lang = "en-US";
    }
    std::string shots(const std::string& run) {
        const char* dir = std::getenv("CATHALL_SHOTS");
        if (!dir) return "";
        auto d = std::filesystem::path(dir) / run;
        std::filesystem::create_directories(d);
        return d.string();
    }
    void start(int width, int height) {
        options.width = width;
        options.height = height;
        h = std::make_unique<app::Headless>(options);
        ASSERT_TRUE(h->start());
    }
};

TEST_F(Playthrough, EveryCatFedThenTheDoorInBothLayouts) {
    for (auto [w, hgt] : {std::pair{1136, 640}, std::pair{1024, 768}}) {
        start(w, hgt);
        app::Walkthrough walk(*h, CATHALL_ASSET_DIR, shots("every-cat-" + std::to_string(w)));
        EXPECT_TRUE(walk.playEveryCat()) << ::testing::PrintToString(walk.failures);
        EXPECT_EQ(walk.pickups, 25) << "every item of the house but the one nobody wants";
        auto d = h->dump();
        EXPECT_EQ(d["frame"], 80);
        EXPECT_EQ(d["save"]["lv_scores"][0], 0) << "level 0 is never written";
        h.reset();
    }
}

// At points of the whole game the level's hint bulb opens the walkthrough at the step the run
// has reached: the first one not done yet in the page's order.
TEST_F(Playthrough, TheHintBulbOpensTheWalkthroughAtTheNextStepAllTheWay) {
    const std::map<std::string, std::string> expected = {
        {"start", "pencil"},
        {"pencil-and-flour", "pantry"},
        {"kitchen-board", "chicken"},
        {"wall3-cage-open", "kitty"},
        {"kitty-fed-screw-taken", "noodles"},
        {"three-dishes", "fish"},
        {"hammer", "dorayaki-cat"},
        {"gold-joined", "money-cat"},
        {"hall-full", "fan-cat"},
        {"golden-key", "door-lock"},
    };
    start(1136, 640);
    app::Walkthrough walk(*h, CATHALL_ASSET_DIR);
    std::map<std::string, std::string> opened;
    walk.atCheckpoint = [&](const std::string& where) {
        h->dump();
        std::ostringstream out, err;
        h->command("tap wk", out, err);
        EXPECT_TRUE(err.str().empty()) << where << ": " << err.str();
        const auto urls = h->dump()["urls"];
        ASSERT_EQ(urls.size(), 1u) << where;
        const std::string url = urls[0];
        EXPECT_NE(url.find("lang=en"), std::string::npos) << where << ": " << url;
        opened[where] = url.substr(url.find("#step-") + 6);
    };
    EXPECT_TRUE(walk.playEveryCat()) << ::testing::PrintToString(walk.failures);
    EXPECT_EQ(opened, expected);
}

TEST_F(Playthrough, TheExitRoadAloneEndsTheRun) {
    start(1136, 640);
    app::Walkthrough walk(*h, CATHALL_ASSET_DIR, shots("exit-road"));
    EXPECT_TRUE(walk.playExitRoad()) << ::testing::PrintToString(walk.failures);
    EXPECT_EQ(walk.pickups, 4) << "oil, chicken, fried chicken, key";
    auto d = h->dump();
    EXPECT_EQ(d["frame"], 80);
    EXPECT_EQ(d["save"]["level_ok"], 1);
}

// Hands that make each move later, from outside the walkthrough (as a finger on a page does):
// every move pauses the run, and the test makes it on the headless game and resumes.
struct LaterHands : app::Hands {
    explicit LaterHands(app::Headless& h) : now(h) {}
    app::HeadlessHands now;
    std::optional<Move> waiting;
    app::co::coroutine_handle<> resume;
    bool make(const Move& move, app::co::coroutine_handle<> r) override {
        waiting = move;
        resume = r;
        return false;
    }
    nlohmann::json dump() override { return now.dump(); }
    uint64_t nowMs() override { return now.nowMs(); }
};

TEST_F(Playthrough, PausedAtEveryMovePlaysAsPlayedAtOnce) {
    start(1136, 640);
    app::Walkthrough atOnce(*h, CATHALL_ASSET_DIR);
    ASSERT_TRUE(atOnce.playExitRoad()) << ::testing::PrintToString(atOnce.failures);
    const auto straight = h->dump();
    h.reset();

    start(1136, 640);
    LaterHands hands(*h);
    app::Walkthrough walk(hands, CATHALL_ASSET_DIR);
    app::Play play = walk.exitRoad();
    int moves = 0;
    for (bool ended = play.start(); !ended; ended = play.done()) {
        ASSERT_TRUE(hands.waiting) << "paused without a move to make";
        const auto move = *std::exchange(hands.waiting, std::nullopt);
        ASSERT_TRUE(hands.now.make(move, {}));
        hands.error = hands.now.error;
        hands.tappedAt = hands.now.tappedAt;
        ++moves;
        std::exchange(hands.resume, {}).resume();
    }
    EXPECT_FALSE(hands.waiting);
    EXPECT_GT(moves, 100);
    EXPECT_EQ(walk.failures, std::vector<std::string>{});
    EXPECT_EQ(walk.pickups, atOnce.pickups);
    const auto d = h->dump();
    EXPECT_EQ(d["frame"], 80);
    EXPECT_EQ(d["scr"], straight["scr"]) << "the same clock, the same awards";
    EXPECT_EQ(d["save"], straight["save"]);
}

}  // namespace
