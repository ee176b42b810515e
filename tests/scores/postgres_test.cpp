// The PostgreSQL store against a real server of the test's own (see PostgresServer.h).

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "PostgresServer.h"
#include "ScoresFixture.h"

namespace scorestest {
namespace {

struct Postgres : ScoresFixture {
    static inline PostgresServer* server = nullptr;
    static void SetUpTestSuite() { server = new PostgresServer; }
    static void TearDownTestSuite() {
        delete server;
        server = nullptr;
    }
    void SetUp() override {
        if (!server->up) GTEST_SKIP() << "PostgreSQL skipped: " << server->problem;
        // Every test starts from no runs.
        auto s = scores::openStore(server->uri());
        s.reset();
        std::system((server->as + "psql -q -h " + server->folder.path.string() + " -p 5432 -U postgres -c 'TRUNCATE runs, tally, banned' postgres >/dev/null 2>&1").c_str());
    }
};

TEST_F(Postgres, RunsAreStoredAndRankedWithTiesSharingAPlace) {
    auto db = scores::openStore(server->uri());
    struct Step {
        int32_t score;
        scores::Standing standing;
    };
    const Step steps[] = {{100, {1, 1, 0}}, {200, {1, 2, 1}}, {200, {1, 3, 1}}, {50, {4, 4, 0}}, {150, {3, 5, 2}}};
    for (auto& s : steps) {
        const auto st = db->add({"Cat", s.score, 60});
        EXPECT_EQ(st.place, s.standing.place) << s.score;
        EXPECT_EQ(st.runs, s.standing.runs) << s.score;
        EXPECT_EQ(st.beaten, s.standing.beaten) << s.score;
    }
    auto top = db->top(3);
    ASSERT_EQ(top.size(), 3u);
    EXPECT_EQ(top[0].score, 200);
    EXPECT_EQ(top[2].score, 150);
}

TEST_F(Postgres, TheServiceSpeaksThroughItAndNamesStayText) {
    start(scores::openStore(server->uri()));
    const std::string names[] = {"';DROP TABLE x;", "猫+Tom", "$1 \\ %"};
    for (auto& n : names) EXPECT_EQ(post(ress("61", "10", n)).first, 200) << n;
    auto top = nlohmann::json::parse(get("/top.json"));
    ASSERT_EQ(top.size(), 3u);
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(top[i]["name"], names[i]);
    running.reset();
    // Another connection, as after a restart, finds them.
    EXPECT_EQ(scores::openStore(server->uri())->top(100).size(), 3u);
}

TEST(PostgresAddress, ABadAddressIsAnErrorThatHidesThePassword) {
    try {
        scores::openStore("postgresql://cat:secret-word@127.0.0.1:1/none?connect_timeout=2");
        FAIL() << "connected to nothing";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()).find("secret-word"), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace scorestest
