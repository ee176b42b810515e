// What players and operators get besides the submission: names held to one rule, boards by
// page, place and time window, health and metrics, CORS only where allowed, the limiter's memory.

#include <nlohmann/json.hpp>

#include "ScoresFixture.h"
#include "scores/Service.h"

namespace scorestest {
namespace {

TEST_F(ScoresFixture, NamesThatAreNotWellFormedTextAreRefusedAndServedBackAsSent) {
    start();
    struct Case {
        const char* what;
        std::string name;
        bool stored;
    };
    const Case cases[] = {
        {"an overlong slash", "T\xC0\xAFm", false},
        {"an overlong three-byte form", "T\xE0\x80\xAFm", false},
        {"a surrogate", "T\xED\xA0\x80m", false},
        {"past U+10FFFF", "T\xF4\x90\x80\x80m", false},
        {"a lead byte that never starts UTF-8", "T\xF5\x80\x80\x80m", false},
        {"a C1 control", "To\xC2\x85m", false},
        {"a tab", "Tom\tCat", false},
        {"DEL", "Tom\x7F", false},
        {"a cut-off character", "Tom\xE7\x8C", false},
        {"the last code point", "T\xF4\x8F\xBF\xBFm", true},
        {"U+00A0, after the C1 range", "To\xC2\xA0m", true},
        {"ideographs", "猫咪们", true},
    };
    int stored = 0;
    for (auto& c : cases) {
        auto [status, body] = post(ress("60", std::to_string(stored + 100), c.name));
        if (c.stored) {
            EXPECT_EQ(status, 200) << c.what;
            ++stored;
        } else {
            EXPECT_EQ(status, 400) << c.what;
            EXPECT_EQ(body, "the name is not UTF-8 text") << c.what;
        }
    }
    // What is stored is served back byte for byte, never with replacement characters.
    const std::string top = get("/top.json");
    auto list = nlohmann::json::parse(top);
    ASSERT_EQ(list.size(), static_cast<size_t>(stored));
    EXPECT_EQ(list[0]["name"], "猫咪们");
    EXPECT_EQ(top.find("\xEF\xBF\xBD"), std::string::npos);
}

TEST_F(ScoresFixture, BoardsComeByPagePlaceAndTimeWindow) {
    start();
    int64_t clock = 10 * 86400 + 3600;  // a Sunday, 01:00 UTC
    running->service.now = [&] { return clock; };
    for (int i = 0; i < 30; ++i) ASSERT_EQ(post(ress("60", std::to_string(1000 - i * 10), "Cat")).first, 200);
    clock += 86400;  // Monday: a new day and a new week
    ASSERT_EQ(post(ress("60", "5", "Mon")).first, 200);
    ASSERT_EQ(post(ress("60", "995", "Top")).first, 200);
    ASSERT_EQ(post(ress("60", "990", "Tie")).first, 200);
    struct Case {
        const char* path;
        std::vector<int> places;
        std::vector<int> scores;
    };
    const Case cases[] = {
        {"/top.json?from=2&count=3", {3, 3, 5}, {990, 990, 980}},  // 1000, 995, then two of 990
        {"/top.json?window=day", {1, 2, 3}, {995, 990, 5}},
        {"/top.json?window=week", {1, 2, 3}, {995, 990, 5}},
        {"/top.json?from=32&count=5", {33}, {5}},
        {"/top.json?from=33", {}, {}},
        {"/top.json?level=2", {}, {}},
        {"/around.json?rank=1", {1, 2, 3, 3, 5, 6, 7, 8, 9, 10, 11},
         {1000, 995, 990, 990, 980, 970, 960, 950, 940, 930, 920}},
    };
    for (auto& c : cases) {
        auto list = nlohmann::json::parse(get(c.path));
        std::vector<int> places, scoresSeen;
        for (auto& r : list) {
            places.push_back(r["place"]);
            scoresSeen.push_back(r["score"]);
        }
        EXPECT_EQ(places, c.places) << c.path;
        EXPECT_EQ(scoresSeen, c.scores) << c.path;
    }
    auto around = nlohmann::json::parse(get("/around.json?rank=20"));
    ASSERT_EQ(around.size(), 11u);
    EXPECT_EQ(around[5]["place"], 20);
    for (const char* bad : {"/top.json?count=0", "/top.json?count=101", "/top.json?from=-1", "/top.json?window=year",
                            "/around.json", "/around.json?rank=0", "/top.json?level=x"}) {
        auto c = client();
        auto r = c.Get(bad);
        ASSERT_TRUE(r) << bad;
        EXPECT_EQ(r->status, 400) << bad;
    }
}

TEST_F(ScoresFixture, HealthAndMetricsTellWhatTheServiceDid) {
    start();
    EXPECT_EQ(get("/healthz"), "ok\n");
    ASSERT_EQ(post(ress("60", "10", "Tom")).first, 200);
    ASSERT_EQ(post(ress("60", "10", "To")).first, 400);
    get("/top.json");
    const std::string m = get("/metrics");
    for (const char* line : {"cathall_scores_requests_total{route=\"/submit\",status=\"200\"} 1",
                             "cathall_scores_requests_total{route=\"/submit\",status=\"400\"} 1",
                             "cathall_scores_requests_total{route=\"/top.json\",status=\"200\"} 1",
                             "cathall_scores_request_seconds_count{route=\"/submit\"} 2",
                             "cathall_scores_request_seconds_bucket{route=\"/submit\",le=\"+Inf\"} 2",
                             "cathall_scores_refusals_total{reason=\"the name is not 3 to 15 characters\"} 1",
                             "cathall_scores_runs_stored 1", "# TYPE cathall_scores_request_seconds histogram"})
        EXPECT_NE(m.find(line), std::string::npos) << line << "\n" << m;
}

TEST_F(ScoresFixture, OnlyTheAllowedOriginsMayReadTheAnswers) {
    start();
    running->service.allowOrigins = {"https://play.example"};
    struct Case {
        const char* origin;
        const char* method;
        const char* allowed;  // the Access-Control-Allow-Origin header, "" for none
    };
    const Case cases[] = {
        {"https://play.example", "GET", "https://play.example"},
        {"https://play.example", "OPTIONS", "https://play.example"},
        {"https://other.example", "GET", ""},
        {"https://other.example", "OPTIONS", ""},
        {"", "GET", ""},
    };
    for (auto& c : cases) {
        auto cl = client();
        httplib::Headers h;
        if (*c.origin) h.insert({"Origin", c.origin});
        auto r = std::string(c.method) == "GET" ? cl.Get("/top.json", h) : cl.Options("/submit", h);
        ASSERT_TRUE(r) << c.origin << " " << c.method;
        EXPECT_EQ(r->get_header_value("Access-Control-Allow-Origin"), c.allowed) << c.origin << " " << c.method;
        if (std::string(c.method) == "OPTIONS" && *c.allowed) {
            EXPECT_EQ(r->status, 204);
            EXPECT_EQ(r->get_header_value("Access-Control-Allow-Methods"), "GET, POST, OPTIONS");
        }
    }
    running->service.allowOrigins = {"*"};
    auto cl = client();
    auto r = cl.Get("/top.json", httplib::Headers{{"Origin", "https://any.example"}});
    ASSERT_TRUE(r);
    EXPECT_EQ(r->get_header_value("Access-Control-Allow-Origin"), "*");
}

TEST_F(ScoresFixture, TheSameBodySentAgainIsAnsweredButStoredOnce) {
    start();
    running->service.repeatSeconds = 600;
    const std::string body = ress("60", "300", "Tom");
    EXPECT_EQ(post(body).second, "rank=1=of 1||100%");
    EXPECT_EQ(post(ress("60", "400", "Ann")).second, "rank=1=of 2||100%");
    EXPECT_EQ(post(body).second, "rank=2=of 2||0%") << "the first one's standing now";
    EXPECT_EQ(nlohmann::json::parse(get("/top.json")).size(), 2u);
}

TEST_F(ScoresFixture, ABannedNameIsTurnedAway) {
    start();
    ASSERT_EQ(post(ress("60", "10", "Troll")).first, 200);
    EXPECT_EQ(store->ban("Troll"), 1);
    EXPECT_EQ(post(ress("60", "11", "Troll")).first, 403);
    EXPECT_EQ(get("/top.json"), "[]");
}

TEST(TokenBucket, AFloodOfAddressesNeitherGrowsWithoutBoundNorFreesALimitedClient) {
    scores::TokenBucket b;
    b.burst = 2;
    b.refillSeconds = 60;
    b.maxClients = 1000;
    const auto t0 = scores::TokenBucket::Clock::now();
    EXPECT_TRUE(b.take("203.0.113.9", t0));
    EXPECT_TRUE(b.take("203.0.113.9", t0));
    EXPECT_FALSE(b.take("203.0.113.9", t0));
    for (int i = 0; i < 5000; ++i) b.take("10.1." + std::to_string(i / 250) + "." + std::to_string(i % 250), t0);
    EXPECT_LE(b.clients(), 1000u);
    EXPECT_FALSE(b.take("203.0.113.9", t0)) << "the limited client is still limited";
    // Buckets that have filled up again are the ones let go.
    const auto later = t0 + std::chrono::minutes(5);
    EXPECT_TRUE(b.take("198.51.100.1", later));
}

TEST(TokenBucket, AnIpv6ClientIsOneBucketPerSlash64) {
    scores::TokenBucket b;
    b.burst = 1;
    b.refillSeconds = 60;
    const auto t0 = scores::TokenBucket::Clock::now();
    EXPECT_TRUE(b.take("2001:db8:1:2:aaaa::1", t0));
    EXPECT_FALSE(b.take("2001:db8:1:2:bbbb::7", t0)) << "the same /64";
    EXPECT_TRUE(b.take("2001:db8:1:3::1", t0));
    EXPECT_FALSE(b.take("2001:db8:1:3:0:0:0:9", t0)) << "the same /64 written out";
    EXPECT_TRUE(b.take("1:2::3:4:5:6:7", t0)) << "1:2:0:3, another /64 than 1:2:0:0";
    EXPECT_TRUE(b.take("1:2::", t0));
    EXPECT_TRUE(b.take("::ffff:192.0.2.1", t0));
    EXPECT_FALSE(b.take("192.0.2.1", t0)) << "an IPv4 address mapped into IPv6 is that address";
}

TEST(Calendar, DaysAndWeeksStartAtMidnightUtcAndOnMonday) {
    // 1970-01-05 was a Monday.
    EXPECT_EQ(scores::dayStart(4 * 86400 + 5), 4 * 86400);
    EXPECT_EQ(scores::weekStart(4 * 86400 + 5), 4 * 86400);
    EXPECT_EQ(scores::weekStart(10 * 86400 + 3600), 4 * 86400) << "the Sunday after";
    EXPECT_EQ(scores::weekStart(11 * 86400), 11 * 86400) << "the next Monday";
}

}  // namespace
}  // namespace scorestest
