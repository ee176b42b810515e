// The admin command line of the service's own program, on an SQLite file the service uses.

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>

#include "ScoresFixture.h"

namespace scorestest {
namespace {

// Runs `cathall-scores admin --db FILE ARGS...` and gives its exit status and output.
std::pair<int, std::string> admin(const std::string& db, const std::string& args) {
    const std::string cmd = std::string("'") + CATHALL_SCORES_BINARY + "' admin --db '" + db + "' " + args + " 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return {-1, ""};
    std::string out;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    const int status = pclose(p);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

TEST_F(ScoresFixture, TheAdminCommandsWorkBesideTheRunningService) {
    start();
    running->service.repeatSeconds = 600;
    const std::string db = (folder.path / "scores.sqlite").string();
    ASSERT_EQ(post(ress("60", "500", "Ann")).first, 200);
    ASSERT_EQ(post(ress("60", "400", "Bob")).first, 200);
    ASSERT_EQ(post(ress("60", "400", "Bob")).first, 200);  // sent again: stored once
    ASSERT_EQ(post(ress("2", "90000", "Eve")).first, 200);
    auto [status, top] = admin(db, "top 10");
    ASSERT_EQ(status, 0) << top;
    EXPECT_NE(top.find("\t1\t90000\t2\t"), std::string::npos) << top;
    EXPECT_NE(top.find("Ann"), std::string::npos);
    auto [s2, suspects] = admin(db, "suspicious");
    EXPECT_EQ(s2, 0);
    EXPECT_NE(suspects.find("Bob"), std::string::npos) << suspects;
    EXPECT_NE(suspects.find("sent 2 times"), std::string::npos) << suspects;
    EXPECT_NE(suspects.find("Eve"), std::string::npos) << suspects;
    // Eve's run, by the ID the listing gave.
    const size_t eve = top.find("Eve");
    const size_t lineStart = top.rfind('\n', eve) + 1;
    const std::string id = top.substr(lineStart, top.find('\t', lineStart) - lineStart);
    EXPECT_EQ(admin(db, "remove " + id).first, 0);
    EXPECT_EQ(admin(db, "remove " + id).first, 1) << "already gone";
    EXPECT_EQ(admin(db, "ban Bob").second, "banned; removed 1 runs\n");
    EXPECT_EQ(post(ress("60", "401", "Bob")).first, 403) << "the running service sees the ban";
    EXPECT_EQ(post(ress("60", "300", "Cid")).second, "rank=2=of 2||0%") << "the running service counts without them";
    const std::string copy = (folder.path / "copy.sqlite").string();
    EXPECT_EQ(admin(db, "backup '" + copy + "'").first, 0);
    EXPECT_EQ(scores::openSqlite(copy)->runCount(), 2);
    EXPECT_EQ(admin(db, "backup '" + copy + "'").first, 1) << "never over a file";
    for (const char* bad : {"", "frobnicate", "remove", "remove x", "top 0", "ban"})
        EXPECT_EQ(admin(db, bad).first, 2) << bad;
}

}  // namespace
}  // namespace scorestest
