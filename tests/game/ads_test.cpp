// The advert cadence (a banner at each level start and every 5401 ticks on any screen, an
// interstitial at each level start and every 32 arrow taps across levels and runs), an extension
// that is not supported, and the promotion panel: its cycling button, its pages, its tiles and
// the addresses they lead to.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "GameFixture.h"
#include "platform/TempFolder.h"
#include "shell/AdCadence.h"
#include "shell/PromoUrls.h"
#include "shell/Settings.h"
#include "shell/ad_blockshow.h"
#include "shell/promotemain.h"
#include "text/Langs.h"
#include "runtime/TextField.h"
#include <set>

namespace {

using gametest::GameFixture;
using shell::MainGame;

// The recorder logs one string per request, with load and show joined in a single entry. The tests
// compare whole strings, so the unit id is checked along with the kind of advert.
const std::string kInterstitial = std::string("loadInterstitial ") + shell::settings::interstitial_unit_id + " show";
const std::string kBanner = "showBanner centre bottom";

// Each test calls level() itself, because support for the extension has to be settled before the
// game starts.
struct Ads : GameFixture {
    // The real artwork, the extension supported or not, on the level screen.
    void level(bool supported = true, int width = 1136, int height = 640) {
        artwork = CATHALL_ASSET_DIR;
        options.headless = true;
        options.assets = artwork;
        options.width = width;
        options.height = height;
        h = std::make_unique<app::Headless>(options);
        // Set between construction and start(), so the program already finds this answer when it
        // first asks the extension.
        h->ads.isSupported = supported;
        ASSERT_TRUE(h->start());
        run("wait 20\n");
        toLevel();
    }
    // Reading is also emptying: dump() hands over the calls made since the previous dump. A bare
    // ads() therefore drops what came before, and two reads in a row don't give the same list.
    std::vector<std::string> ads() { return dump()["ads"].get<std::vector<std::string>>(); }
    // One arrow tap on the wall the player stands at, with the fade let to end.
    void arrowTap(int i) { run(std::string("tap mg/") + (i % 2 ? "a_left" : "a_right") + "\nwait 10\n"); }
    // The level opens in the hall, which has no arrows, so this has to come before the first
    // arrowTap().
    void toWall() { run("tap back_r1\nwait 10\n"); }
};

TEST_F(Ads, TheExtensionIsInitialisedOnceAndEachLevelStartAsksForBothKinds) {
    level();
    EXPECT_EQ(ads(), (std::vector<std::string>{std::string("initialise ") + shell::settings::banner_unit_id, kBanner,
                                               kInterstitial}));
    // The back key leads to the title, and the start button then builds a second level screen
    // within the same program.
    run("key back\nwait 2\ntap startbtn\nwait 9\n");
    EXPECT_EQ(ads(), (std::vector<std::string>{kBanner, kInterstitial})) << "no second initialisation";
}

TEST_F(Ads, AnUnsupportedExtensionIsNeverCalled) {
    level(false);
    toWall();
    // Enough to make both kinds due: 32 taps reach the interstitial's turn, and the 5500 ticks
    // that follow pass the banner's 5401.
    for (int i = 0; i < 32; ++i) arrowTap(i);
    run("wait 5500\n");
    EXPECT_EQ(dump()["adTick"], 0) << "the cadence still counts";
    EXPECT_TRUE(h->ads.calls.empty());
}

TEST_F(Ads, EveryThirtySecondArrowTapAsksForAnInterstitial) {
    level();
    // Drops the level start's own banner and interstitial, which would otherwise turn up in the
    // first tap's list.
    ads();
    toWall();
    EXPECT_EQ(dump()["adTick"], 0) << "the hall's way out is no arrow";
    // Two full rounds, to show that the count starts over: tap 32 is due and leaves 0, tap 33
    // leaves 1, tap 64 is due again. At 10 ticks a tap this stays far below 5401 ticks, so no
    // banner slips in.
    for (int i = 1; i <= 64; ++i) {
        arrowTap(i);
        // One dump serves both checks, since a second one would find the advert list already
        // emptied.
        auto d = dump();
        auto calls = d["ads"].get<std::vector<std::string>>();
        const bool due = i % 32 == 0;
        EXPECT_EQ(calls, due ? std::vector<std::string>{kInterstitial} : std::vector<std::string>{}) << "tap " << i;
        EXPECT_EQ(d["adTick"], i % 32) << "tap " << i;
    }
    // Taps on anything but the scene's arrows do not count.
    run("tap itemsbar_down\nwait 20\ntap wk\n");
    // Tap 64 left the counter at 0, so a single tap wrongly counted would show as 1.
    EXPECT_EQ(dump()["adTick"], 0);
}

TEST_F(Ads, ArrowTapsCountOnAcrossRuns) {
    level();
    toWall();
    // One tap short of the interstitial, so the first arrow of the next run has to be the 32nd.
    for (int i = 1; i <= 31; ++i) arrowTap(i);
    run("key back\nwait 2\n");
    EXPECT_EQ(dump()["adTick"], 31) << "a return to the title keeps the count";
    run("tap startbtn\nwait 9\n");
    // The new level start asked for an interstitial of its own. It is dropped here so that the one
    // found below can only come from the tap.
    ads();
    toWall();
    arrowTap(1);
    EXPECT_EQ(ads(), std::vector<std::string>{kInterstitial});
    EXPECT_EQ(dump()["adTick"], 0);
}

TEST_F(Ads, TheBannerComesBackEvery5401TicksOnTheTitleAndTheResults) {
    level();
    run("key back\nwait 2\n");
    ads();
    // Waits until the banner's counter stands at the target: from 7, a target of 5400 means 5393
    // ticks. The dump comes before the wait, so the adverts of the wait itself are still there to
    // read afterwards. The assertion keeps the wait from being zero or negative.
    auto tickTo = [&](int32_t target) {
        const int32_t now = dump()["time_add"];
        ASSERT_LT(now, target);
        run("wait " + std::to_string(target - now) + "\n");
    };
    tickTo(5400);
    EXPECT_TRUE(ads().empty()) << "the 5400th tick shows nothing";
    run("wait 1\n");
    EXPECT_EQ(game().currentFrame(), MainGame::kTitle);
    EXPECT_EQ(ads(), std::vector<std::string>{kBanner}) << "the 5401st does, on the title";
    EXPECT_EQ(dump()["time_add"], 0);
    // The results screen: the ending plays to frame 80 and stays.
    run("tap startbtn\nwait 9\n");
    game().playEnding();
    run("wait 60\n");
    ASSERT_EQ(game().currentFrame(), MainGame::kResults);
    // Clears the calls of the level start that led here. The counter needs no such care, as
    // tickTo() starts from whatever it holds.
    ads();
    tickTo(5400);
    EXPECT_TRUE(ads().empty());
    run("wait 1\n");
    EXPECT_EQ(ads(), std::vector<std::string>{kBanner}) << "and on the results screen";
}

TEST(AdCadence, CountsWithoutADisplay) {
    platform::HeadlessAds ext;
    shell::AdCadence c;
    c.init(&ext, "B", "I");
    // A second init must change nothing: the log below has one initialise, and its interstitials
    // still carry I, not I2.
    c.init(&ext, "B2", "I2");
    // 10802 ticks make exactly two banners, at 5401 and 10802. The 64 taps likewise make two
    // interstitials.
    for (int i = 0; i < 5401 * 2; ++i) c.tick();
    for (int i = 0; i < 64; ++i) c.arrowTap();
    EXPECT_EQ(ext.calls, (std::vector<std::string>{"initialise B", kBanner, kBanner, "loadInterstitial I show",
                                                   "loadInterstitial I show"}));
}

TEST_F(Ads, TheCyclingButtonStepsEveryFiveSeconds) {
    level();
    auto* b = game().child<shell::ad_blockshow>("btnshowpro");
    ASSERT_TRUE(b);
    EXPECT_EQ(b->currentFrame(), 1);
    // The level screen came 9 ticks (300 ms) ago.
    run("waitms 4500\n");
    EXPECT_EQ(b->currentFrame(), 1) << "4800 ms";
    std::vector<int> seen;
    // 5100 ms since the level screen came, just past the first step. Each later sample also falls
    // 100 ms after a step, up to 40100 ms, clear of the boundary.
    run("waitms 300\n");
    seen.push_back(b->currentFrame());
    for (int i = 0; i < 7; ++i) {
        run("waitms 5000\n");
        seen.push_back(b->currentFrame());
    }
    // Eight steps over seven frames: the seventh wraps round to 1 and the eighth gives 2.
    EXPECT_EQ(seen, (std::vector<int>{2, 3, 4, 5, 6, 7, 1, 2}));
    EXPECT_EQ(dump()["promo"]["button"], 2);
    run("key back\nwait 2\ntap startbtn\nwait 9\n");
    // Looked up again, since the earlier pointer belongs to the level screen that was left.
    b = game().child<shell::ad_blockshow>("btnshowpro");
    EXPECT_EQ(b->currentFrame(), 1) << "a new level screen, a new button from frame 1";
    run("waitms 4800\n");
    EXPECT_EQ(b->currentFrame(), 2) << "one timer: the old button's went with it";
}

TEST_F(Ads, ThePanelTurnsItsPagesRoundAndItsTilesLeadHome) {
    level();
    EXPECT_FALSE(dump()["promo"]["shown"]) << "hidden at the level start";
    run("tap btnshowpro\n");
    ASSERT_TRUE(dump()["promo"]["shown"]);
    auto page = [&] { return dump()["promo"]["page"].get<int>(); };
    EXPECT_EQ(page(), 1);
    run("tap aleft\n");
    EXPECT_EQ(page(), 3) << "left from page 1";
    run("tap aright\n");
    EXPECT_EQ(page(), 1) << "right from page 3";
    run("tap aright\n");
    EXPECT_EQ(page(), 2);
    run("tap n3\n");
    EXPECT_EQ(page(), 3);
    // The second tap is on the page already showing, which must stay.
    run("tap n1\ntap n1\n");
    EXPECT_EQ(page(), 1);
    auto* list = game().child("progames")->child<shell::promotemain>("mainlist");
    auto* nav = list->child<rt::Clip>("nav");
    // One flat list, six tiles to a page: the third tile of page 2 (p = 2, k = 2) is at index 8.
    const auto& tiles = shell::PromoUrls::tiles();
    for (int p = 1; p <= 3; ++p) {
        run("tap n" + std::to_string(p) + "\n");
        EXPECT_EQ(nav->currentFrame(), p);
        // Empties the list of opened addresses, so each tile's tap is judged by its own entry
        // alone.
        dump();
        for (int k = 0; k < 6; ++k) {
            const std::string tile = tiles[(p - 1) * 6 + k];
            run("tap progames/mainlist/" + tile + "\n");
            EXPECT_EQ(dump()["urls"], nlohmann::json::array({shell::settings::home_url}))
                << tile << " on page " << p << ", opened once";
        }
    }
    run("tap btnclose\n");
    EXPECT_FALSE(dump()["promo"]["shown"]);
}

// The posters' titles are written in the game's language, every page of them, also when the
// language changes after the panel was made with the level screen (the language control).
TEST_F(Ads, ThePostersTitlesFollowTheLanguage) {
    struct Case {
        void (*apply)();
        std::vector<std::string> firstOfEachPage;  // m3, m7, m13
    };
    for (const Case& c : {Case{text::Langs::chg_lang, {"Fish Dash", "Whisker Kart", "Kitty Kick"}},
                          Case{text::Langs::chg_gb, {"小鱼快跑", "胡须卡丁车", "猫咪踢球"}},
                          Case{text::Langs::chg_big5, {"小魚快跑", "鬍鬚卡丁車", "貓咪踢球"}}}) {
        SCOPED_TRACE(c.firstOfEachPage[0]);
        text::Langs::init_texts();
        level();
        c.apply();
        run("tap btnshowpro\n");
        auto* list = game().child("progames")->child<shell::promotemain>("mainlist");
        ASSERT_TRUE(list);
        const auto& tiles = shell::PromoUrls::tiles();
        for (int p = 1; p <= 3; ++p) {
            if (p > 1) run("tap n" + std::to_string(p) + "\n");
            std::set<std::string> titles;
            for (int k = 0; k < 6; ++k) {
                auto* tile = list->child(tiles[static_cast<size_t>((p - 1) * 6 + k)]);
                ASSERT_TRUE(tile);
                auto* title = dynamic_cast<rt::TextField*>(tile->find("title"));
                ASSERT_TRUE(title);
                EXPECT_FALSE(title->text.empty());
                titles.insert(title->text);
                if (k == 0) {
                    EXPECT_EQ(title->text, c.firstOfEachPage[static_cast<size_t>(p - 1)]);
                }
            }
            EXPECT_EQ(titles.size(), 6u) << "each poster its own title, page " << p;
        }
        h.reset();
    }
    text::Langs::init_texts();
}

TEST_F(Ads, TheTabletLayoutMovesTheCloseButtonAndTheList) {
    level(true, 1136, 640);
    auto* panel = game().child("progames");
    // Copied as plain numbers, because the panel is destroyed with the first game.
    const double cx = panel->child("btnclose")->x, cy = panel->child("btnclose")->y;
    // Ends the first game by hand, so level() can build the second with the other size.
    TearDown();
    level(true, 1024, 768);
    panel = game().child("progames");
    EXPECT_DOUBLE_EQ(panel->child("btnclose")->x, cx - 56);
    EXPECT_DOUBLE_EQ(panel->child("btnclose")->y, cy + 64);
    EXPECT_DOUBLE_EQ(panel->child("mainlist")->x, 0);
    EXPECT_DOUBLE_EQ(panel->child("mainlist")->y, 64);
}

// promo.json: the tiles' addresses, http and https only.
struct PromoFile : ::testing::Test {
    testing_support::TempFolder folder;
    std::filesystem::path dir = folder.path;
    shell::PromoUrls load(const nlohmann::json& urls, std::vector<std::string>& problems) {
        nlohmann::json all = nlohmann::json::object();
        for (auto& t : shell::PromoUrls::tiles()) all[t] = "";
        all.update(urls);
        std::ofstream((dir / "promo.json").string()) << nlohmann::json{{"promo_urls", all}}.dump();
        return shell::PromoUrls::load((dir / "promo.json").string(), problems);
    }
};

TEST_F(PromoFile, OnlyWebAddressesAreKept) {
    struct Case {
        nlohmann::json value;
        bool kept;
    };
    const Case cases[] = {
        {"https://store.example/app/1", true}, {"http://store.example/", true},  {"HTTPS://x", false},
        {"ftp://store.example/", false},        {"javascript:alert(1)", false},    {"file:///etc/passwd", false},
        {"https://", false},                    {"https://a b.example/", false},   {"https://user@evil.example/", false},
        {"store.example/app", false},           {42, false},
    };
    for (auto& c : cases) {
        std::vector<std::string> problems;
        auto urls = load({{"m5", c.value}}, problems);
        EXPECT_EQ(problems.empty(), c.kept) << c.value.dump();
        // The value is read as a string only when it is kept, so the number 42 is never converted,
        // which would throw.
        EXPECT_EQ(urls.urlOf("m5"), c.kept ? c.value.get<std::string>() : std::string(shell::settings::home_url))
            << c.value.dump() << ": a bad address leads home";
        EXPECT_EQ(urls.urlOf("m6"), shell::settings::home_url) << "an empty one too";
    }
}

TEST_F(PromoFile, TheTilesAreExactlyThePanels) {
    std::vector<std::string> problems;
    // m2 is not among the tiles, so it comes on top of a complete set and is the single problem.
    load({{"m2", "https://x.example/"}}, problems);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("m2"), std::string::npos);
    std::ofstream((dir / "promo.json").string()) << R"({"promo_urls": {"m1": ""}})";
    problems.clear();
    shell::PromoUrls::load((dir / "promo.json").string(), problems);
    EXPECT_EQ(problems.size(), 17u) << "every tile left out is named";
    // Broken JSON has to come back as one reported problem, not as an exception.
    std::ofstream((dir / "promo.json").string()) << "[1, 2";
    problems.clear();
    shell::PromoUrls::load((dir / "promo.json").string(), problems);
    EXPECT_EQ(problems.size(), 1u);
    problems.clear();
    shell::PromoUrls::load(CATHALL_ASSET_DIR "/promo.json", problems);
    EXPECT_TRUE(problems.empty()) << "the game's own file";
}

}  // namespace
