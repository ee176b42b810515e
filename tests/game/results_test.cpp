// The results screen on the real artwork: the run's score and time, the name check, the signed
// record the service receives, and every kind of answer.

#include <gtest/gtest.h>

#include <cstdlib>

#include "GameFixture.h"
#include "runtime/Digest.h"
#include "shell/MainGame.h"
#include "shell/ScoreRecord.h"
#include "shell/Settings.h"
#include "text/Langs.h"

namespace gametest {
namespace {

using shell::MainGame;

// Takes a finished run through the results screen: totals, name check, signed record, answer.
// toResults goes into a level, writes the score and time into the save record and enters the
// screen; script lines then tap, type and feed answers, and dump() hands over what was sent since
// the last dump. Sent bodies are compared with bodyFor, which builds the expected record on its
// own. The service addresses are process-wide settings, so the test that changes them puts them
// back.
struct Results : GameFixture {
    // A finished run whose level entry holds `score` and `seconds`; the screen entered.
    void toResults(int score, int seconds, int width = 1136, int height = 640) {
        startGame(width, height, CATHALL_ASSET_DIR);
        run("wait 20\n");
        toLevel();
        auto& g = game();
        std::vector<int> scores(11, 0), times(11, 0);
        scores[1] = score;
        times[1] = seconds;
        // The record has to be filled before the screen is entered, since the totals are taken
        // from it on entry.
        g.solc->set("lv_scores", scores);
        g.solc->set("lv_usedtimes", times);
        g.gotoAndStop(MainGame::kResults);
        dump();  // forget what the level sent and played
    }
    rt::DisplayObject* named(const char* n) { return game().child(n); }
    rt::TextField* field(const char* n) { return game().child<rt::TextField>(n); }
    rt::TextField* panelText(const char* n) { return game().child("showtop")->child<rt::TextField>(n); }
    // Writes the text directly instead of typing it, so a test can hold a name longer than the
    // field's own limit of 15.
    void setName(const std::string& name) { field("yourname")->text = name; }
    // The body the service must receive for that run and name.
    static std::string bodyFor(int64_t time, int score, const std::string& name) {
        const std::string s = std::to_string(score);
        // The digest covers the score as text followed by the signing text, and the name comes
        // last. For 59 seconds and a score of -40 the record begins 59||1405||1||-40||.
        const std::string record = std::to_string(time) + "||1405||1||" + s + "||" +
                                   rt::md5Hex(s + shell::settings::signing_text) + "||" + name;
        return rt::formEncode({{"ress", rt::base64(record)}});
    }
};

TEST_F(Results, EnteringShowsTheSavedRunAndWaitsForAName) {
    toResults(0, 0);
    auto& g = game();
    EXPECT_TRUE(g.resizeSwell);
    EXPECT_FALSE(named("showtop")->visible);
    EXPECT_FALSE(named("showprossst")->visible);
    EXPECT_FALSE(named("tips_name")->visible);
    EXPECT_TRUE(named("submitbtn")->visible);
    EXPECT_TRUE(field("yourname")->input);
    EXPECT_EQ(field("yourname")->maxChars, 15);
    // toResults has already emptied the dump, so the screen is left and entered again to catch
    // what the entry itself reports.
    g.gotoAndStop(MainGame::kLevel);
    dump();
    g.gotoAndStop(MainGame::kResults);
    auto d = dump();
    EXPECT_NE(std::find(d["ads"].begin(), d["ads"].end(), "removeBanner"), d["ads"].end()) << d["ads"];
    EXPECT_EQ(d["clockTexts"], 0);
}

TEST_F(Results, TimeAndScoreAreTheSumsOfTheSaveRecord) {
    struct Case {
        int entry1, entry3;
        const char* shown;
    };
    const Case cases[] = {{59, 0, "0 Min 59 Sec "}, {60, 0, "1 Min 0 Sec "}, {0, 0, "0 Min 0 Sec "},
                          {100, 25, "2 Min 5 Sec "}, {3599, 1, "60 Min 0 Sec "}};
    toResults(0, 0);
    auto& g = game();
    for (auto& c : cases) {
        std::vector<int> times(11, 0), scores(11, 0);
        times[1] = c.entry1;
        times[3] = c.entry3;
        scores[1] = -40;
        scores[2] = 15;
        g.solc->set("lv_usedtimes", times);
        g.solc->set("lv_scores", scores);
        g.gotoAndStop(MainGame::kLevel);
        g.gotoAndStop(MainGame::kResults);
        EXPECT_EQ(field("usedtime")->text, c.shown);
        EXPECT_EQ(g.usedTime, static_cast<uint32_t>(c.entry1 + c.entry3));
        EXPECT_EQ(field("score")->text, "-25");
        EXPECT_EQ(g.run.scr, -25);
    }
}

TEST_F(Results, TheNameIsCheckedInUtf16Units) {
    struct Case {
        std::string name;
        bool sent;
    };
    const Case cases[] = {
        {"abc", true},
        {"abcdefghijklmno", true},   // 15
        {"ab", false},
        {"abcdefghijklmnop", false},  // 16
        {"   ", true},                // three spaces, sent as they are
        {"猫咪们", true},
        {"a\xF0\x9F\x98\xBA", true},  // a and a cat face: 3 units
        {"\xF0\x9F\x98\xBA", false},  // the cat face alone: 2 units
        {"", false},
        // What the service refuses the hint shows for, before anything is sent.
        {"Tom\tCat", false},          // a pasted tab
        {"Tom\nCat", false},
        {"To\xC2\x85m", false},        // a C1 control
        {"T\xFFm", false},            // not UTF-8
        {"T\xC0\xAFm", false},         // an overlong form of "/"
        {"T\xED\xA0\x80m", false},     // a lone surrogate
        {"T\xEF\xBF\xBDm", true},      // the replacement character is text
    };
    toResults(300, 61);
    for (auto& c : cases) {
        setName(c.name);
        named("tips_name")->visible = false;
        run("tap submitbtn\n");
        auto d = dump();
        if (c.sent) {
            ASSERT_EQ(d["requests"].size(), 1u) << c.name;
            EXPECT_EQ(d["requests"][0]["body"], bodyFor(61, 300, c.name)) << c.name;
            EXPECT_FALSE(named("tips_name")->visible) << c.name;
            EXPECT_TRUE(named("showprossst")->visible) << c.name;
        } else {
            EXPECT_EQ(d["requests"].size(), 0u) << c.name;
            EXPECT_TRUE(named("tips_name")->visible) << c.name;
            EXPECT_EQ(dynamic_cast<rt::Clip*>(named("tips_name"))->currentFrame(), 2) << c.name;
        }
    }
}

TEST_F(Results, TheRecordIsSignedPostedAndSurvivesPlusSignsAndChinese) {
    toResults(-40, 59);
    run("type yourname a+b/猫=c\ntap submitbtn\n");
    auto d = dump();
    ASSERT_EQ(d["requests"].size(), 1u);
    auto& r = d["requests"][0];
    EXPECT_EQ(r["method"], "POST");
    EXPECT_EQ(r["url"], shell::settings::submit_url);
    EXPECT_EQ(r["contentType"], "application/x-www-form-urlencoded");
    const std::string body = r["body"];
    EXPECT_EQ(body, bodyFor(59, -40, "a+b/猫=c"));
    EXPECT_EQ(body.rfind("ress=", 0), 0u);
    // Base64's own '+', '/' and '=' are percent-encoded, so the form keeps them.
    EXPECT_EQ(body.find_first_of("+/=", 5), std::string::npos) << body;
    // Nothing of the name or the score in the address.
    EXPECT_EQ(std::string(r["url"]).find("40"), std::string::npos);
}

// The answer is cut at the double bars: the second part is toprates, and topnum is what follows
// the first equals sign of the first part, up to the next one. So x=12=7||5% gives 12 and 5%. A
// missing piece leaves its text empty, and the panel opens even for an empty answer.
TEST_F(Results, AnswersFillThePanel) {
    struct Case {
        const char* answer;
        const char* topnum;
        const char* toprates;
    };
    const Case cases[] = {
        {"rank=12=of 30||34%", "12", "34%"}, {"x=12||34%", "12", "34%"},   {"x=12=7||5%", "12", "5%"},
        {"x=3||50%||more||parts", "3", "50%"}, {"no equals here||9%", "", "9%"}, {"x=5", "5", ""},
        {"", "", ""},
    };
    for (auto& c : cases) {
        // An answer hides the submit button and leaves the panel up, so the next answer needs a
        // new game.
        toResults(120, 200);
        setName("Tom");
        run(std::string("tap submitbtn\nanswer 200 ") + c.answer + "\nwait 1\n");
        EXPECT_FALSE(named("submitbtn")->visible) << c.answer;
        EXPECT_FALSE(named("showprossst")->visible) << c.answer;
        ASSERT_TRUE(named("showtop")->visible) << c.answer;
        EXPECT_EQ(panelText("topnum")->text, c.topnum) << c.answer;
        EXPECT_EQ(panelText("toprates")->text, c.toprates) << c.answer;
        TearDown();
    }
}

TEST_F(Results, ThePanelStaysAndItsButtonsOpenTheirPages) {
    toResults(120, 200);
    setName("Tom");
    run("tap submitbtn\nanswer 200 rank=1=of 1||100%\nwait 60\ntap viewhscr\ntap btnmore1\n");
    EXPECT_TRUE(named("showtop")->visible);
    EXPECT_FALSE(named("submitbtn")->visible);
    auto d = dump();
    EXPECT_EQ(d["urls"], nlohmann::json({shell::settings::hiscore_url, shell::settings::more_games_url}));
    EXPECT_EQ(d["texts"]["topnum"], "1");
}

TEST_F(Results, WithNoBrowserTheMoreGamesButtonSaysSo) {
    toResults(120, 200);
    h->browser.works = false;
    run("tap btnmore1\nwait 3\n");
    auto* pop = game().child<rt::Clip>("msgmc");
    ASSERT_TRUE(pop) << "the results screen has its message pop-up";
    EXPECT_TRUE(pop->visible);
    EXPECT_EQ(pop->child("msg")->child<rt::TextField>("msgtxt")->text, "No web browser opened to show more games");
    EXPECT_TRUE(dump()["urls"].empty());
    run("wait 90\n");
    EXPECT_FALSE(pop->visible) << "the message goes by itself";
    EXPECT_TRUE(named("btnmore1")->visible);
}

// A game built without a high-score address says that scores are offline, in the game's
// language, when the screen shows and at every submit tap, and sends nothing.
// The name field carries a label in the game's language, over the field and clear of it.
TEST_F(Results, TheNameFieldIsLabelledInTheGamesLanguage) {
    for (auto [system, says] : {std::pair{"en-US", "Your name for the high scores"}, std::pair{"zh-CN", "输入名字，登上排行榜"},
                                std::pair{"zh-Hant-HK", "輸入名字，登上排行榜"}}) {
        SCOPED_TRACE(system);
        text::Langs::init_texts();
        options.lang = system;
        h.reset();
        toResults(120, 200);
        auto* label = field("namelabel");
        ASSERT_TRUE(label);
        EXPECT_TRUE(label->visible);
        EXPECT_EQ(label->text, says);
        const rt::Rect l = label->bounds(), f = field("yourname")->bounds();
        const rt::Point labelBottom = label->localToGlobal({0, l.y + l.height});
        const rt::Point fieldTop = field("yourname")->localToGlobal({0, f.y});
        EXPECT_LE(labelBottom.y, fieldTop.y) << "above the field, not over what the player types";
    }
    text::Langs::init_texts();
}

TEST_F(Results, WithNoSubmitAddressTheScreenSaysScoresAreOffline) {
    struct Restore {
        std::string was = shell::settings::submit_url;
        ~Restore() { shell::settings::submit_url = was; }
    } restore;
    struct Case {
        const char* system;
        const char* says;
    };
    for (auto c : {Case{"en-US", "Scores are offline: this copy of the game sends no scores to the high-score table"},
                   Case{"zh-CN", "成绩离线：这份游戏不会把成绩发送到排行榜"},
                   Case{"zh-TW", "成績離線：這份遊戲不會把成績傳送到排行榜"}}) {
        SCOPED_TRACE(c.system);
        shell::settings::submit_url = "";
        text::Langs::init_texts();
        options.lang = c.system;
        h.reset();
        toResults(120, 200);
        auto* pop = game().child<rt::Clip>("msgmc");
        ASSERT_TRUE(pop);
        auto said = [&] { return pop->visible ? pop->child("msg")->child<rt::TextField>("msgtxt")->text : ""; };
        EXPECT_EQ(said(), c.says) << "as the screen shows";
        run("wait 90\n");
        EXPECT_EQ(said(), "");
        setName("Kim");
        run("tap submitbtn\nwait 3\n");
        EXPECT_EQ(said(), c.says) << "and at a submit tap";
        EXPECT_FALSE(named("showprossst")->visible) << "nothing is being sent";
        EXPECT_TRUE(named("submitbtn")->visible);
        EXPECT_TRUE(dump()["requests"].empty());
    }
    text::Langs::init_texts();
    // With an address, the screen says nothing of the kind and sends.
    shell::settings::submit_url = restore.was;
    options.lang = "en-US";
    h.reset();
    toResults(120, 200);
    EXPECT_FALSE(game().child("msgmc")->visible);
    setName("Kim");
    run("tap submitbtn\nwait 1\n");
    EXPECT_TRUE(named("showprossst")->visible);
    EXPECT_EQ(dump()["requests"].size(), 1u);
}

TEST_F(Results, ATransportErrorKeepsSendingAndARetrySendsAgain) {
    toResults(77, 90);
    setName("Kim");
    run("tap submitbtn\nanswer fail\nwait 30\n");
    EXPECT_TRUE(named("showprossst")->visible) << "still sending";
    EXPECT_TRUE(named("submitbtn")->visible) << "the player can try again";
    EXPECT_FALSE(named("showtop")->visible);
    // An error status from the service is no answer either.
    run("tap submitbtn\nanswer 503 busy\nwait 1\n");
    EXPECT_FALSE(named("showtop")->visible);
    run("tap submitbtn\nanswer 200 r=4||80%\nwait 1\n");
    auto d = dump();
    // The failed, the 503 and the answered attempt each posted once, and the unchanged run and
    // name give the same body.
    EXPECT_EQ(d["requests"].size(), 3u);
    for (auto& r : d["requests"]) EXPECT_EQ(r["body"], bodyFor(90, 77, "Kim"));
    EXPECT_TRUE(named("showtop")->visible);
    EXPECT_EQ(panelText("topnum")->text, "4");
}

TEST_F(Results, AServerThatNeverAnswersLeavesTheScreenUsable) {
    toResults(77, 90);
    setName("Kim");
    run("tap submitbtn\nwaitms 120000\n");
    EXPECT_TRUE(named("showprossst")->visible);
    EXPECT_TRUE(named("submitbtn")->visible);
    // A second tap abandons the first request: a late answer to it changes nothing.
    run("tap submitbtn\nanswer 200 r=9||1%\nwait 1\n");
    EXPECT_FALSE(named("showtop")->visible) << "the answer went to the abandoned request";
    // Answers go to requests in the order they were sent: r=9 went to the first, so r=2 reaches
    // the second, the one the screen still waits for.
    run("answer 200 r=2||99%\nwait 1\n");
    EXPECT_EQ(panelText("topnum")->text, "2");
}

TEST_F(Results, AnAnswerAfterLeavingTheScreenIsDropped) {
    toResults(77, 90);
    setName("Kim");
    run("tap submitbtn\ntap playagain\nanswer 200 r=2||99%\nwait 1\n");
    EXPECT_EQ(game().currentFrame(), MainGame::kTitle);
    // Entering again shows whether the late answer left a trace: the panel would be open and the
    // button gone.
    game().gotoAndStop(MainGame::kResults);
    EXPECT_FALSE(named("showtop")->visible);
    EXPECT_TRUE(named("submitbtn")->visible);
}

TEST_F(Results, TheNameFieldTakesTypingCompositionAndPasteUpTo15Units) {
    toResults(10, 10);
    using E = platform::InputEvent;
    auto send = [&](E e) {
        h->display.inject(e);
        run("wait 1\n");
    };
    run("tap yourname\n");
    E typed;
    typed.type = E::Type::TextInput;
    typed.text = "Tom";
    send(typed);
    E composing;
    composing.type = E::Type::TextEditing;
    composing.text = "mao";
    send(composing);
    EXPECT_EQ(field("yourname")->text, "Tom") << "a composition is no part of the name yet";
    // The empty composition ends the unfinished one before the chosen character arrives as
    // ordinary text input.
    composing.text = "";
    send(composing);
    typed.text = "猫";
    send(typed);
    h->display.clipboard = "+abcdefghijklmnop";
    E paste;
    paste.type = E::Type::Key;
    // The paste arrives as a key without text; what it inserts comes from the display's clipboard,
    // filled beforehand.
    paste.key = E::KeyCode::Paste;
    send(paste);
    // Tom, the one Chinese character and the plus sign make 5 units, leaving room for 10 of the 16
    // pasted letters, a to j.
    EXPECT_EQ(field("yourname")->text, "Tom猫+abcdefghij") << "cut at 15 units";
    run("tap submitbtn\n");
    auto d = dump();
    ASSERT_EQ(d["requests"].size(), 1u);
    EXPECT_EQ(d["requests"][0]["body"], bodyFor(10, 10, "Tom猫+abcdefghij"));
}

TEST(ResultsOptions, TheServiceAddressesCanBeGivenAtRunTime) {
    const std::string submit = shell::settings::submit_url, hiscore = shell::settings::hiscore_url;
    struct Case {
        std::vector<const char*> args;
        bool ok;
    };
    // An ftp address and an option without its value are refused, and so is --real-http without
    // --headless.
    const Case cases[] = {
        {{"cathall", "--submit-url", "http://10.0.0.5:9000/submit", "--hiscore-url", "https://scores.example/"}, true},
        {{"cathall", "--submit-url", "ftp://x/submit"}, false},
        {{"cathall", "--hiscore-url"}, false},
        {{"cathall", "--real-http"}, false},
        {{"cathall", "--headless", "--real-http"}, true},
    };
    for (auto& c : cases) {
        app::Options o;
        std::string error;
        std::vector<char*> argv;
        for (auto* a : c.args) argv.push_back(const_cast<char*>(a));
        EXPECT_EQ(app::parseOptions(static_cast<int>(argv.size()), argv.data(), o, error), c.ok) << c.args[1] << error;
    }
    // The ftp row came after the accepted one, so this also shows that a refused address does not
    // replace the earlier value.
    EXPECT_EQ(shell::settings::submit_url, "http://10.0.0.5:9000/submit");
    EXPECT_EQ(shell::settings::hiscore_url, "https://scores.example/");
    // Put back for tests that run later in the same process. The checks above go on after a
    // failure, so these lines are still reached.
    shell::settings::submit_url = submit;
    shell::settings::hiscore_url = hiscore;
}

TEST_F(Results, EveryControlIsOnScreenInBothLayouts) {
    // CATHALL_SHOTS=DIR writes the screen's states for looking at.
    const char* dir = std::getenv("CATHALL_SHOTS");
    for (auto [w, hgt] : {std::pair{1136, 640}, std::pair{1024, 768}}) {
        toResults(1520, 754, w, hgt);
        auto shot = [&](const std::string& what) {
            if (dir) run("shot " + std::string(dir) + "/results-" + what + "-" + std::to_string(w) + ".png\n");
        };
        auto onScreen = [&](const char* n) {
            // The search goes down into nested clips, since topnum and toprates sit inside
            // showtop.
            rt::DisplayObject* o = game().find(n, true);
            ASSERT_TRUE(o) << n;
            const rt::Rect b = o->bounds();
            const rt::Point a = o->localToGlobal({b.x, b.y}), z = o->localToGlobal({b.x + b.width, b.y + b.height});
            EXPECT_GE(a.x, 0) << n << " at " << w;
            EXPECT_GE(a.y, 0) << n << " at " << w;
            EXPECT_LE(z.x, w) << n << " at " << w;
            EXPECT_LE(z.y, hgt) << n << " at " << w;
        };
        run("type yourname Tom Cat\n");
        for (const char* n : {"score", "usedtime", "yourname", "submitbtn", "playagain", "btnmore1"}) onScreen(n);
        shot("name");
        // Two units are too few, so this tap raises the hint and sends nothing; the longer name
        // below brings up the sending sign.
        setName("Al");
        run("tap submitbtn\nwait 16\n");
        onScreen("tips_name");
        shot("hint");
        setName("Tom Cat");
        run("tap submitbtn\nwait 7\n");
        onScreen("showprossst");
        shot("sending");
        run("answer 200 rank=3=of 41||95%\nwait 1\n");
        for (const char* n : {"showtop", "topnum", "toprates", "viewhscr"}) onScreen(n);
        shot("answered");
        TearDown();
    }
}

}  // namespace
}  // namespace gametest
