// The service's own cases: every rejection, ranking with ties, escaping, the limits.

#include <nlohmann/json.hpp>

#include <set>
#include <thread>

#include "ScoresFixture.h"
#include "scores/Submission.h"

namespace scorestest {
namespace {

TEST_F(ScoresFixture, EveryBadRecordIsRefusedWithOneLineAndNothingStored) {
    start();
    struct Case {
        const char* what;
        std::string ress;
        const char* reason;
    };
    const std::string ok = rt::md5Hex("10" + kSigning);
    const Case cases[] = {
        {"no field", "", "no ress field"},
        {"not Base64", "abc!", "ress is not Base64"},
        {"Base64 without padding", rt::base64("60||1405||1||10||x||Tom").substr(0, 10) + "A", "ress is not Base64"},
        {"five fields", rt::base64("60||1405||1||10||" + ok), "the record has fewer than six fields"},
        {"another game", ress("60", "10", "Tom", "", "1406"), "unknown game or level"},
        {"another level", ress("60", "10", "Tom", "", "1405", "2"), "unknown game or level"},
        {"time not a number", ress("1m", "10", "Tom"), "the time is not a whole number of seconds in range"},
        {"negative time", ress("-1", "10", "Tom"), "the time is not a whole number of seconds in range"},
        {"time beyond a week", ress("604801", "10", "Tom"), "the time is not a whole number of seconds in range"},
        {"time with a leading zero", ress("060", "10", "Tom"), "the time is not a whole number of seconds in range"},
        {"score with a fraction", ress("60", "1.5", "Tom"), "the score is not a whole number in range"},
        {"score beyond a million", ress("60", "1000001", "Tom"), "the score is not a whole number in range"},
        {"score minus zero", ress("60", "-0", "Tom"), "the score is not a whole number in range"},
        {"signed with another text", ress("60", "10", "Tom", rt::md5Hex("10other-text")), "bad signature"},
        {"signature in capitals", ress("60", "10", "Tom", "ABCDEF"), "bad signature"},
        {"signature of another score", ress("60", "11", "Tom", ok), "bad signature"},
        {"name of 2", ress("60", "10", "To"), "the name is not 3 to 15 characters"},
        {"name of 16", ress("60", "10", "abcdefghijklmnop"), "the name is not 3 to 15 characters"},
        {"name of 2 units in one character", ress("60", "10", "\xF0\x9F\x98\xBA"), "the name is not 3 to 15 characters"},
        {"name not UTF-8", ress("60", "10", "T\xFFm"), "the name is not UTF-8 text"},
        {"name with a line break", ress("60", "10", "To\nm"), "the name is not UTF-8 text"},
    };
    for (auto& c : cases) {
        auto [status, body] = post(c.ress);
        EXPECT_EQ(status, 400) << c.what;
        EXPECT_EQ(body, std::string(c.reason)) << c.what;
    }
    auto c = client();
    auto r = c.Post(("/submit?ress=" + ress("60", "10", "Tom")).c_str(), "", "application/x-www-form-urlencoded");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 400) << "a record in the address";
    EXPECT_EQ(get("/top.json"), "[]") << "nothing stored";
    EXPECT_EQ(log.str().find("Tom"), std::string::npos) << "names stay out of the log";
}

TEST_F(ScoresFixture, GoodRecordsAtTheEdgesAreStored) {
    start();
    const std::string names[] = {"abc", "abcdefghijklmno", "   ", "a+b/c=d", "x||y||z", "猫咪们", "a\xF0\x9F\x98\xBA"};
    for (auto& n : names) EXPECT_EQ(post(ress("0", "-40", n)).first, 200) << n;
    EXPECT_EQ(post(ress("604800", "1000000", "Max")).first, 200);
    EXPECT_EQ(post(ress("1", "-1000000", "Min")).first, 200);
    auto top = nlohmann::json::parse(get("/top.json"));
    ASSERT_EQ(top.size(), 9u);
    EXPECT_EQ(top[0]["name"], "Max");
    EXPECT_EQ(top[4]["name"], "a+b/c=d");
    EXPECT_EQ(top[5]["name"], "x||y||z") << "the name is everything after the fifth separator";
    EXPECT_EQ(top[6]["name"], "猫咪们");
    EXPECT_EQ(top[8]["score"], -1000000);
    EXPECT_EQ(log.str().find("猫"), std::string::npos);
}

TEST_F(ScoresFixture, RunsAreRankedWithTiesSharingAPlace) {
    start();
    struct Step {
        const char* score;
        const char* answer;
    };
    const Step steps[] = {
        {"100", "rank=1=of 1||100%"},  // alone: better than every other run
        {"200", "rank=1=of 2||100%"},
        {"200", "rank=1=of 3||50%"},   // beats one of the two others
        {"50", "rank=4=of 4||0%"},
        {"150", "rank=3=of 5||50%"},
    };
    for (auto& s : steps) {
        auto [status, body] = post(ress("60", s.score, "Cat"));
        EXPECT_EQ(status, 200);
        EXPECT_EQ(body, s.answer) << s.score;
    }
    auto top = nlohmann::json::parse(get("/top.json"));
    std::vector<std::pair<int, int>> placeScore;
    for (auto& r : top) placeScore.push_back({r["place"], r["score"]});
    EXPECT_EQ(placeScore, (std::vector<std::pair<int, int>>{{1, 200}, {1, 200}, {3, 150}, {4, 100}, {5, 50}}));
}

TEST_F(ScoresFixture, ThePageEscapesNamesAndShowsTheTop100) {
    start();
    running->service.limiter.burst = 1000;
    ASSERT_EQ(post(ress("61", "500", "<b>&'\"")).first, 200);
    const std::string page = get("/");
    EXPECT_NE(page.find("<td>&lt;b&gt;&amp;&#39;&quot;</td><td>500</td><td>1 Min 1 Sec</td>"), std::string::npos) << page;
    EXPECT_EQ(page.find("<b>&"), std::string::npos);
    EXPECT_EQ(nlohmann::json::parse(get("/top.json"))[0]["name"], "<b>&'\"");
    for (int i = 0; i < 105; ++i) ASSERT_EQ(post(ress("1", std::to_string(i), "Cat")).first, 200);
    EXPECT_EQ(nlohmann::json::parse(get("/top.json")).size(), 100u);
    size_t rows = 0;
    for (size_t at = get("/").find("<tr><td>"); at != std::string::npos; at = get("/").find("<tr><td>", at + 1)) ++rows;
    EXPECT_EQ(rows, 100u);
}

TEST(TokenBucket, EachAddressHasItsOwnBurstAndRefill) {
    scores::TokenBucket b;
    b.burst = 3;
    b.refillSeconds = 10;
    const auto t0 = scores::TokenBucket::Clock::now();
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(b.take("10.0.0.1", t0));
    EXPECT_FALSE(b.take("10.0.0.1", t0));
    EXPECT_TRUE(b.take("10.0.0.2", t0)) << "another address";
    EXPECT_FALSE(b.take("10.0.0.1", t0 + std::chrono::seconds(9)));
    EXPECT_TRUE(b.take("10.0.0.1", t0 + std::chrono::seconds(19))) << "one token back after 10 s";
    EXPECT_FALSE(b.take("10.0.0.1", t0 + std::chrono::seconds(20)));
    EXPECT_TRUE(b.take("10.0.0.1", t0 + std::chrono::hours(1)));
}

TEST_F(ScoresFixture, AClientBeyondItsBurstIsTurnedAwayAndBigBodiesAreRefused) {
    start();
    running->service.limiter.burst = 2;
    running->service.limiter.refillSeconds = 3600;
    EXPECT_EQ(post(ress("60", "1", "Cat")).first, 200);
    EXPECT_EQ(post(ress("60", "1", "Cat")).first, 200);
    EXPECT_EQ(post(ress("60", "1", "Cat")).first, 429);
    EXPECT_EQ(nlohmann::json::parse(get("/top.json")).size(), 2u);
    auto c = client();
    auto r = c.Post("/submit", std::string(8000, 'A'), "application/x-www-form-urlencoded");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 413);
}

TEST(Base64Decode, RoundTripsAndRefusesWhatIsNotBase64) {
    for (std::string s : {"", "a", "ab", "abc", "abcd", "\xFF\x00\x10 猫"}) EXPECT_EQ(scores::base64Decode(rt::base64(s)), s);
    for (const char* bad : {"a", "abc", "ab=c", "a===", "ab==cd==", "ab c"}) EXPECT_FALSE(scores::base64Decode(bad)) << bad;
}

TEST_F(ScoresFixture, SubmissionsAtTheSameTimeAreEachCountedOnce) {
    start();
    constexpr int kClients = 8, kEach = 10;
    std::vector<std::vector<std::string>> answers(kClients);
    std::vector<std::thread> clients;
    for (int c = 0; c < kClients; ++c)
        clients.emplace_back([&, c] {
            for (int i = 0; i < kEach; ++i) answers[c].push_back(post(ress("60", std::to_string(c * 100 + i), "Cat")).second);
        });
    for (auto& t : clients) t.join();
    std::set<std::string> counts;
    for (auto& list : answers)
        for (auto& a : list) counts.insert(a.substr(a.find("=of "), a.find("||") - a.find("=of ")));
    EXPECT_EQ(counts.size(), static_cast<size_t>(kClients * kEach)) << "every run saw a different number of runs";
    EXPECT_EQ(nlohmann::json::parse(get("/top.json")).size(), static_cast<size_t>(kClients * kEach));
}

TEST_F(ScoresFixture, TheSqliteFileKeepsItsRunsAcrossRestarts) {
    start();
    ASSERT_EQ(post(ress("60", "7", "Cat")).first, 200);
    running.reset();
    store.reset();
    start();
    EXPECT_EQ(post(ress("60", "9", "Dog")).second, "rank=1=of 2||100%");
}

}  // namespace
}  // namespace scorestest
