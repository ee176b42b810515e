// Both stores held to the same account: standings and boards read through the tally agree with
// counting every run, whatever the scores; bodies sent again are stored once; what an operator
// does keeps the tally right.

#include <algorithm>
#include <memory>
#include <random>

#include "PostgresServer.h"
#include "ScoresFixture.h"
#include "scores/Store.h"

namespace scorestest {
namespace {

PostgresServer& sharedPostgres() {
    static PostgresServer server;
    return server;
}

struct Stores : ::testing::TestWithParam<std::string> {
    TempFolder folder;
    std::unique_ptr<scores::Store> store;
    void SetUp() override {
        if (GetParam() == "sqlite") {
            store = scores::openSqlite((folder.path / "scores.sqlite").string());
            return;
        }
        PostgresServer& pg = sharedPostgres();
        if (!pg.up) GTEST_SKIP() << "PostgreSQL skipped: " << pg.problem;
        store = scores::openStore(pg.uri());
        pg.psql("TRUNCATE runs, tally, banned");
    }
    scores::Run run(int32_t score, const std::string& name = "Cat", int64_t submitted = 1000, int64_t time = 60) {
        scores::Run r;
        r.name = name;
        r.score = score;
        r.time = time;
        r.submitted = submitted;
        return r;
    }
};

// What the tally must agree with: every run counted.
struct Counted {
    std::vector<int32_t> scores;  // in the order stored
    scores::Standing standing(int32_t s) const {
        scores::Standing st;
        st.runs = static_cast<int64_t>(scores.size());
        for (int32_t o : scores) {
            st.place += o > s;
            st.beaten += o < s;
        }
        st.place += 1;
        return st;
    }
    // Scores best first, among equals the earlier first.
    std::vector<std::pair<int64_t, int32_t>> board() const {
        std::vector<std::pair<int32_t, size_t>> order;
        for (size_t i = 0; i < scores.size(); ++i) order.push_back({scores[i], i});
        std::sort(order.begin(), order.end(), [](auto& a, auto& b) { return a.first != b.first ? a.first > b.first : a.second < b.second; });
        std::vector<std::pair<int64_t, int32_t>> out;
        for (auto& [s, i] : order) out.push_back({standing(s).place, s});
        return out;
    }
};

TEST_P(Stores, StandingsAndBoardsFromTheTallyAgreeWithCountingEveryRun) {
    std::mt19937 rng(7);
    // Scores bunched in a few ranges, at the edges of the ranges the tally sums, and at the
    // ends of what a record may hold.
    const int32_t edges[] = {-1000000, 1000000, 0, -1, 99, 100, 19999, 20000, -20000, -20001, 999999};
    std::uniform_int_distribution<int> pick(0, 3), near(-150, 150), wide(-1000000, 1000000);
    Counted counted;
    for (int i = 0; i < 400; ++i) {
        int32_t s = 0;
        switch (pick(rng)) {
            case 0: s = edges[static_cast<size_t>(i) % std::size(edges)]; break;
            case 1: s = 1500 + near(rng); break;
            case 2: s = 1520; break;  // many ties
            default: s = wide(rng);
        }
        const auto st = store->add(run(s));
        counted.scores.push_back(s);
        const auto want = counted.standing(s);
        ASSERT_EQ(st.place, want.place) << "run " << i << " score " << s;
        ASSERT_EQ(st.runs, want.runs) << "run " << i;
        ASSERT_EQ(st.beaten, want.beaten) << "run " << i << " score " << s;
    }
    const auto all = counted.board();
    for (int64_t from : {int64_t{0}, int64_t{1}, int64_t{37}, int64_t{150}, int64_t{395}, int64_t{399}, int64_t{400}}) {
        const auto page = store->board({1, 0, from, 10});
        ASSERT_EQ(page.size(), std::min<size_t>(10, all.size() - static_cast<size_t>(from))) << from;
        for (size_t i = 0; i < page.size(); ++i) {
            EXPECT_EQ(page[i].run.score, all[static_cast<size_t>(from) + i].second) << "from " << from << " row " << i;
            EXPECT_EQ(page[i].place, all[static_cast<size_t>(from) + i].first) << "from " << from << " row " << i;
        }
    }
    EXPECT_EQ(store->runCount(), 400);
}

TEST_P(Stores, TheSameBodyWithinItsWindowIsStoredOnce) {
    struct Step {
        int32_t score;
        const char* body;
        int64_t at;
        bool repeated;
        int64_t runs;
    };
    const Step steps[] = {
        {500, "a", 1000, false, 1},
        {500, "a", 1300, true, 1},    // sent again within the window: the first one's standing
        {700, "b", 1300, false, 2},
        {500, "a", 1601, false, 3},   // past the window: a run of its own
        {500, "", 1602, false, 4},    // no body to compare
        {500, "", 1602, false, 5},
    };
    for (auto& s : steps) {
        const auto st = store->add(run(s.score, "Cat", s.at), s.body, 600);
        EXPECT_EQ(st.repeated, s.repeated) << s.body << " at " << s.at;
        EXPECT_EQ(st.runs, s.runs) << s.body << " at " << s.at;
    }
    const auto suspects = store->suspects(10);
    ASSERT_FALSE(suspects.empty());
    EXPECT_NE(suspects[0].why.find("sent 2 times"), std::string::npos) << suspects[0].why;
}

TEST_P(Stores, RemovingAndBanningKeepTheTallyRight) {
    const auto first = store->add(run(300, "Ann"));
    store->add(run(200, "Bob"));
    store->add(run(100, "Bob"));
    store->add(run(900000, "Eve", 1000, 5));  // a score five seconds cannot reach
    const auto board = store->board({1, 0, 0, 10});
    ASSERT_EQ(board.size(), 4u);
    (void)first;
    EXPECT_TRUE(store->remove(board[1].run.id));  // Ann
    EXPECT_FALSE(store->remove(board[1].run.id)) << "already gone";
    EXPECT_EQ(store->ban("Bob"), 2);
    EXPECT_TRUE(store->banned("Bob"));
    EXPECT_FALSE(store->banned("bob")) << "names are compared exactly";
    EXPECT_EQ(store->runCount(), 1);
    EXPECT_EQ(store->add(run(50, "Dan")).place, 2) << "the removed runs no longer count";
    const auto suspects = store->suspects(10);
    ASSERT_EQ(suspects.size(), 1u);
    EXPECT_EQ(suspects[0].run.name, "Eve");
    EXPECT_NE(suspects[0].why.find("cannot reach"), std::string::npos);
    EXPECT_TRUE(store->unban("Bob"));
    EXPECT_FALSE(store->banned("Bob"));
}

TEST_P(Stores, BoardsOfATimeWindowHoldOnlyItsRunsWithTheirOwnPlaces) {
    store->add(run(900, "Old", 100));
    store->add(run(500, "New", 5000));
    store->add(run(500, "Two", 5001));
    store->add(run(400, "Net", 6000));
    const auto window = store->board({1, 5000, 0, 10});
    ASSERT_EQ(window.size(), 3u);
    EXPECT_EQ(window[0].run.name, "New");
    EXPECT_EQ(window[0].place, 1);
    EXPECT_EQ(window[1].place, 1) << "a tie within the window";
    EXPECT_EQ(window[2].place, 3);
    const auto later = store->board({1, 5000, 2, 10});
    ASSERT_EQ(later.size(), 1u);
    EXPECT_EQ(later[0].place, 3);
    EXPECT_TRUE(store->board({2, 0, 0, 10}).empty()) << "another level";
}

INSTANTIATE_TEST_SUITE_P(Both, Stores, ::testing::Values("sqlite", "postgres"),
                         [](const ::testing::TestParamInfo<std::string>& p) { return p.param; });

}  // namespace
}  // namespace scorestest
