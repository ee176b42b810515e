// The PostgreSQL store against a real server of the test's own (see PostgresServer.h).

#include <unistd.h>

#include <nlohmann/json.hpp>

#include <atomic>
#include <thread>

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

TEST_F(Postgres, ARestartedDatabaseIsFoundAgainWithoutRestartingTheService) {
    start(scores::openStore(server->uri(), 4));
    ASSERT_EQ(post(ress("60", "10", "Ann")).first, 200);
    ASSERT_TRUE(server->stop());
    EXPECT_EQ(post(ress("60", "11", "Bob")).first, 500) << "no database, no run";
    auto c = client();
    auto health = c.Get("/healthz");
    ASSERT_TRUE(health);
    EXPECT_EQ(health->status, 503);
    ASSERT_TRUE(server->start());
    // Each connection of the pool tries again after its pause, at most 5 s.
    int status = 0;
    for (int i = 0; i < 100 && status != 200; ++i) {
        status = post(ress("60", "12", "Cid")).first;
        if (status != 200) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    EXPECT_EQ(status, 200) << log.str();
    EXPECT_EQ(get("/healthz"), "ok\n");
    for (int i = 0; i < 8; ++i) EXPECT_EQ(post(ress("60", std::to_string(20 + i), "Dan")).first, 200) << "every connection back";
    EXPECT_EQ(nlohmann::json::parse(get("/top.json")).size(), 10u);
}

TEST_F(Postgres, TwoInstancesOnOneDatabaseShareTheirRuns) {
    auto storeA = scores::openStore(server->uri()), storeB = scores::openStore(server->uri());
    std::ostringstream logA, logB;
    Running a(*storeA, logA), b(*storeB, logB);
    a.service.limiter.burst = b.service.limiter.burst = 1000;
    auto postTo = [](int port, const std::string& r) {
        httplib::Client c("127.0.0.1", port);
        c.set_read_timeout(10, 0);
        auto res = c.Post("/submit", httplib::Params{{"ress", r}});
        return res ? std::make_pair(res->status, res->body) : std::make_pair(0, std::string());
    };
    EXPECT_EQ(postTo(a.port, ress("60", "100", "Ann")).second, "rank=1=of 1||100%");
    EXPECT_EQ(postTo(b.port, ress("60", "200", "Bob")).second, "rank=1=of 2||100%");
    EXPECT_EQ(postTo(a.port, ress("60", "150", "Cid")).second, "rank=2=of 3||50%");
    // Both at once, from many clients: every run stored once and counted by both.
    std::vector<std::thread> clients;
    std::atomic<int> ok{0};
    for (int t = 0; t < 8; ++t)
        clients.emplace_back([&, t] {
            for (int i = 0; i < 25; ++i)
                ok += postTo(t % 2 ? a.port : b.port, ress("60", std::to_string(1000 + t * 25 + i), "Eve")).first == 200;
        });
    for (auto& t : clients) t.join();
    EXPECT_EQ(ok, 200);
    httplib::Client c("127.0.0.1", b.port);
    auto top = c.Get("/top.json?from=0&count=100");
    ASSERT_TRUE(top);
    EXPECT_EQ(nlohmann::json::parse(top->body)[0]["score"], 1199);
    EXPECT_EQ(postTo(a.port, ress("60", "1", "Fay")).second, "rank=204=of 204||0%");
}

TEST_F(Postgres, ItsMessagesStayOneLineAndItsNoticesOutOfTheLog) {
    // The tables exist already: a notice for each, which goes nowhere.
    fflush(stderr);
    TempFolder out;
    const std::string err = (out.path / "stderr").string();
    const int saved = dup(2);
    FILE* f = fopen(err.c_str(), "w");
    ASSERT_TRUE(f);
    dup2(fileno(f), 2);
    { auto again = scores::openStore(server->uri()); }
    fflush(stderr);
    dup2(saved, 2);
    close(saved);
    fclose(f);
    EXPECT_EQ(std::filesystem::file_size(err), 0u) << "something was written to stderr";
    // A failure of several lines (the statement, a pointer to where) is logged as one.
    start(scores::openStore(server->uri()));
    ASSERT_TRUE(server->psql("DROP TABLE tally"));
    EXPECT_EQ(post(ress("60", "10", "Ann")).first, 500);
    const std::string l = log.str();
    const size_t at = l.find("POST /submit 500");
    ASSERT_NE(at, std::string::npos) << l;
    const std::string line = l.substr(at, l.find('\n', at) - at);
    EXPECT_NE(line.find("tally"), std::string::npos) << line;
    EXPECT_NE(line.find("LINE 1"), std::string::npos) << "the rest of the message on the same line: " << line;
    running.reset();
    store.reset();
    EXPECT_EQ(scores::openStore(server->uri())->add({"Bob", 5, 60}).runs, 1) << "the tally made again";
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
