// The PostgreSQL store against a real server of the test's own: initdb in a temporary folder,
// pg_ctl serving on a Unix socket there and nowhere else, stopped and removed afterwards.
// Skipped, saying why, where the PostgreSQL server programs are not installed.

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <glob.h>
#include <nlohmann/json.hpp>

#include "ScoresFixture.h"

namespace scorestest {
namespace {

namespace fs = std::filesystem;

// The folder of initdb and pg_ctl: on PATH, or Debian's /usr/lib/postgresql/N/bin.
std::string serverBin() {
    glob_t g{};
    std::string found;
    if (glob("/usr/lib/postgresql/*/bin/initdb", 0, nullptr, &g) == 0 && g.gl_pathc > 0)
        found = fs::path(g.gl_pathv[g.gl_pathc - 1]).parent_path().string();
    globfree(&g);
    if (!found.empty()) return found;
    return std::system("command -v initdb >/dev/null 2>&1 && command -v pg_ctl >/dev/null 2>&1") == 0 ? "" : "-";
}

struct PostgresServer {
    TempFolder folder;
    std::string as;  // the server refuses to run as root: it runs as the postgres user then
    std::string bin;
    bool up = false;
    std::string problem;

    std::string tool(const std::string& name) const { return as + (bin.empty() ? name : bin + "/" + name); }
    PostgresServer() {
        bin = serverBin();
        if (bin == "-") {
            problem = "the PostgreSQL server programs (initdb, pg_ctl; Debian package postgresql) are not installed";
            return;
        }
        if (geteuid() == 0) {
            as = "runuser -u postgres -- ";
            if (std::system(("chown postgres " + folder.path.string()).c_str()) != 0) {
                problem = "running as root and there is no postgres user to run the server as";
                return;
            }
        }
        const std::string dir = folder.path.string();
        const std::string log = dir + "/server.log";
        if (std::system((tool("initdb") + " -D " + dir + "/data -U postgres -A trust >" + dir + "/initdb.log 2>&1").c_str()) != 0) {
            problem = "initdb failed; see " + dir + "/initdb.log";
            return;
        }
        const std::string opts = "-c listen_addresses='' -k " + dir + " -p 5432";
        up = std::system((tool("pg_ctl") + " -D " + dir + "/data -l " + log + " -w -o \"" + opts + "\" start >/dev/null 2>&1").c_str()) == 0;
        if (!up) problem = "pg_ctl could not start the server";
    }
    ~PostgresServer() {
        if (up) std::system((tool("pg_ctl") + " -D " + folder.path.string() + "/data -m immediate -w stop >/dev/null 2>&1").c_str());
    }
    std::string uri() const { return "postgresql:///postgres?host=" + folder.path.string() + "&port=5432&user=postgres"; }
};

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
        std::system((server->as + "psql -q -h " + server->folder.path.string() + " -p 5432 -U postgres -c 'TRUNCATE runs' postgres >/dev/null 2>&1").c_str());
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
