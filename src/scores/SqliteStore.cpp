/*
 * Keeps the runs in an SQLite file and picks the kind of store from the database argument. One
 * connection, guarded by a mutex, serves all callers: add inserts and ranks a run inside a single
 * transaction, and top reads the best runs. Statement finalizes its query on leaving scope, and
 * fail turns SQLite's last error into an exception.
 */
#include <sqlite3.h>

#include <mutex>
#include <stdexcept>

#include "scores/Store.h"

namespace scores {

namespace {

class SqliteStore : public Store {
public:
    explicit SqliteStore(const std::string& file) {
        if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                            nullptr) != SQLITE_OK) {
            // SQLite usually gives a handle even when opening fails. It carries the message and
            // must still be closed, so the message is copied first; the handle is null only when
            // memory ran out.
            std::string why = db_ ? sqlite3_errmsg(db_) : "out of memory";
            sqlite3_close(db_);
            throw std::runtime_error("cannot open " + file + ": " + why);
        }
        // Waits up to 5000 ms for a lock held by another connection to the file before giving up
        // with a busy error.
        sqlite3_busy_timeout(db_, 5000);
        exec("PRAGMA journal_mode=WAL");
        exec("CREATE TABLE IF NOT EXISTS runs (id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT NOT NULL,"
             " score INTEGER NOT NULL, time INTEGER NOT NULL)");
        exec("CREATE INDEX IF NOT EXISTS runs_by_score ON runs (score DESC, id)");
    }
    ~SqliteStore() override { sqlite3_close(db_); }
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    Standing add(const Run& run) override {
        // The server's threads share one connection: one transaction at a time.
        std::lock_guard<std::mutex> lock(mutex_);
        // IMMEDIATE takes the write lock at the start, so waiting for another writer happens here
        // and not halfway through. It stands outside the try because a failed BEGIN leaves nothing
        // to roll back.
        exec("BEGIN IMMEDIATE");
        try {
            Statement ins(*this, "INSERT INTO runs (name, score, time) VALUES (?1, ?2, ?3)");
            sqlite3_bind_text(ins.s, 1, run.name.data(), static_cast<int>(run.name.size()), SQLITE_TRANSIENT);
            sqlite3_bind_int64(ins.s, 2, run.score);
            sqlite3_bind_int64(ins.s, 3, run.time);
            ins.done();
            // The new run is already in the table, so the total includes it without a + 1. The
            // strict comparisons leave it out of the other two counts: adding 40 to 50, 40, 40, 30
            // gives place 2, runs 5, beaten 1.
            Statement q(*this,
                        "SELECT (SELECT COUNT(*) FROM runs WHERE score > ?1), (SELECT COUNT(*) FROM runs),"
                        " (SELECT COUNT(*) FROM runs WHERE score < ?1)");
            sqlite3_bind_int64(q.s, 1, run.score);
            if (sqlite3_step(q.s) != SQLITE_ROW) fail("cannot rank the run");
            Standing st{sqlite3_column_int64(q.s, 0) + 1, sqlite3_column_int64(q.s, 1), sqlite3_column_int64(q.s, 2)};
            exec("COMMIT");
            return st;
        } catch (...) {
            // Both statements are finalized by the time this runs. It calls sqlite3_exec directly
            // because exec could throw and replace the error being passed on.
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
            throw;
        }
    }

    std::vector<Run> top(int limit) override {
        std::lock_guard<std::mutex> lock(mutex_);
        Statement q(*this, "SELECT name, score, time FROM runs ORDER BY score DESC, id LIMIT ?1");
        sqlite3_bind_int(q.s, 1, limit);
        std::vector<Run> runs;
        while (sqlite3_step(q.s) == SQLITE_ROW) {
            // The text belongs to the statement and lasts until the next step, so it is copied
            // into the Run at once.
            const auto* n = reinterpret_cast<const char*>(sqlite3_column_text(q.s, 0));
            runs.push_back({n ? n : "", static_cast<int32_t>(sqlite3_column_int64(q.s, 1)), sqlite3_column_int64(q.s, 2)});
        }
        return runs;
    }

private:
    struct Statement {
        Statement(SqliteStore& st, const char* sql) : store(st) {
            // On failure s stays null, so there is nothing to finalize although the destructor
            // will not run.
            if (sqlite3_prepare_v2(st.db_, sql, -1, &s, nullptr) != SQLITE_OK) st.fail("cannot prepare a query");
        }
        ~Statement() { sqlite3_finalize(s); }
        Statement(const Statement&) = delete;
        Statement& operator=(const Statement&) = delete;
        void done() {
            if (sqlite3_step(s) != SQLITE_DONE) store.fail("cannot store the run");
        }
        SqliteStore& store;
        sqlite3_stmt* s = nullptr;
    };
    [[noreturn]] void fail(const std::string& what) { throw std::runtime_error(what + ": " + sqlite3_errmsg(db_)); }
    void exec(const char* sql) {
        if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK) fail(sql);
    }
    sqlite3* db_ = nullptr;
    std::mutex mutex_;
};

}  // namespace

std::unique_ptr<Store> openSqlite(const std::string& file) { return std::make_unique<SqliteStore>(file); }

std::unique_ptr<Store> openStore(const std::string& db) {
    // rfind with position 0 matches only at the start of the text, so a file name that merely
    // contains the prefix still opens as SQLite.
    if (db.rfind("postgresql://", 0) == 0 || db.rfind("postgres://", 0) == 0) return openPostgres(db);
    return openSqlite(db);
}

}  // namespace scores
