// The SQLite file: its write-ahead log folded back and kept small while readers come and go,
// the file alone a copy of the runs, and a file from before the tally read as it was.

#include <sqlite3.h>

#include <atomic>
#include <filesystem>
#include <thread>

#include "ScoresFixture.h"

namespace scorestest {
namespace {

namespace fs = std::filesystem;

int64_t runsIn(const fs::path& file) {
    sqlite3* db = nullptr;
    int64_t n = -1;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT COUNT(*) FROM runs", -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW)
            n = sqlite3_column_int64(s, 0);
        sqlite3_finalize(s);
    }
    sqlite3_close(db);
    return n;
}

TEST(SqliteLog, StaysSmallAcrossThousandsOfSubmissionsWithReadersBeside) {
    TempFolder folder;
    const fs::path file = folder.path / "scores.sqlite", wal = folder.path / "scores.sqlite-wal";
    auto store = scores::openSqlite(file.string());
    std::atomic<bool> done{false};
    std::thread reader([&] {
        while (!done) store->board({1, 0, 0, 100});
    });
    uintmax_t largest = 0;
    for (int i = 0; i < 3000; ++i) {
        scores::Run r;
        r.name = "Cat";
        r.score = (i * 7919) % 20000;
        r.time = 60;
        r.submitted = 1000 + i;
        store->add(r, "body" + std::to_string(i), 600);
        std::error_code ec;
        largest = std::max(largest, fs::file_size(wal, ec));
    }
    done = true;
    reader.join();
    EXPECT_LE(largest, 16u << 20) << "the log grew to " << largest << " bytes";
    // The file alone, as a backup that copied only it would have it.
    TempFolder copy;
    fs::copy_file(file, copy.path / "alone.sqlite");
    EXPECT_GE(runsIn(copy.path / "alone.sqlite"), 2500);
}

TEST(SqliteLog, AnOnlineBackupIsACompleteFile) {
    TempFolder folder;
    auto store = scores::openSqlite((folder.path / "scores.sqlite").string());
    for (int i = 0; i < 50; ++i) store->add({"Cat", i, 60});
    store->backup((folder.path / "backup.sqlite").string());
    EXPECT_EQ(runsIn(folder.path / "backup.sqlite"), 50);
    EXPECT_THROW(store->backup((folder.path / "backup.sqlite").string()), std::runtime_error) << "never over a file";
    EXPECT_EQ(scores::openSqlite((folder.path / "backup.sqlite").string())->add({"Dog", 100, 60}).place, 1);
}

TEST(SqliteFile, AFileFromBeforeTheTallyIsRankedAsItWas) {
    TempFolder folder;
    const fs::path file = folder.path / "old.sqlite";
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        const char* sql =
            "CREATE TABLE runs (id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT NOT NULL, score INTEGER NOT NULL,"
            " time INTEGER NOT NULL);"
            "CREATE INDEX runs_by_score ON runs (score DESC, id);"
            "INSERT INTO runs (name, score, time) VALUES ('Ann', 500, 60), ('Bob', 300, 61), ('Cid', 500, 62),"
            " ('Dan', -40, 63);";
        ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    }
    auto store = scores::openSqlite(file.string());
    const auto st = store->add({"Eve", 400, 70});
    EXPECT_EQ(st.place, 3);
    EXPECT_EQ(st.runs, 5);
    EXPECT_EQ(st.beaten, 2);
    const auto board = store->board({1, 0, 0, 10});
    ASSERT_EQ(board.size(), 5u);
    EXPECT_EQ(board[0].run.name, "Ann");
    EXPECT_EQ(board[1].run.name, "Cid");
    EXPECT_EQ(board[1].place, 1);
    EXPECT_EQ(store->board({1, 0, 3, 10})[0].run.name, "Bob");
}

}  // namespace
}  // namespace scorestest
