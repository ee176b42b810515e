#include <sqlite3.h>

#include <condition_variable>
#include <exception>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <type_traits>

#include "scores/SqlRuns.h"

namespace scores {

namespace {

// One SQLite connection with its statements prepared once and kept.
class SqliteConnection : public SqlConnection {
public:
    SqliteConnection(const std::string& file, int flags) {
        if (sqlite3_open_v2(file.c_str(), &db, flags | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
            std::string why = db ? sqlite3_errmsg(db) : "out of memory";
            sqlite3_close(db);
            db = nullptr;
            throw std::runtime_error("cannot open " + file + ": " + why);
        }
        sqlite3_busy_timeout(db, 5000);
        exec("PRAGMA journal_mode=WAL");
        // A commit reaches the disk before it is acknowledged.
        exec("PRAGMA synchronous=FULL");
        // Once folded back into the file, the log is cut back to this.
        exec("PRAGMA journal_size_limit=8388608");
    }
    ~SqliteConnection() override {
        for (auto& [sql, s] : statements_) sqlite3_finalize(s);
        sqlite3_close(db);
    }
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    std::vector<SqlRow> query(const std::string& sql, const std::vector<SqlValue>& values) override {
        sqlite3_stmt*& s = statements_[sql];
        if (!s && sqlite3_prepare_v3(db, sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &s, nullptr) != SQLITE_OK) {
            statements_.erase(sql);
            fail("cannot prepare a query");
        }
        // Reset however this ends: a statement left stepped would hold its read open past the
        // transaction, and no checkpoint could fold the log back.
        struct Reset {
            sqlite3_stmt* s;
            ~Reset() {
                sqlite3_reset(s);
                sqlite3_clear_bindings(s);
            }
        } reset{s};
        for (size_t i = 0; i < values.size(); ++i) {
            const int at = static_cast<int>(i + 1);
            if (const auto* n = std::get_if<int64_t>(&values[i])) sqlite3_bind_int64(s, at, *n);
            else {
                const auto& t = std::get<std::string>(values[i]);
                sqlite3_bind_text(s, at, t.data(), static_cast<int>(t.size()), SQLITE_TRANSIENT);
            }
        }
        std::vector<SqlRow> rows;
        for (;;) {
            const int rc = sqlite3_step(s);
            if (rc == SQLITE_DONE) break;
            if (rc != SQLITE_ROW) fail("cannot run a query");
            SqlRow row;
            for (int col = 0; col < sqlite3_column_count(s); ++col) {
                if (sqlite3_column_type(s, col) == SQLITE_NULL) {
                    row.push_back(std::nullopt);
                } else {
                    const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(s, col));
                    row.push_back(std::string(t, static_cast<size_t>(sqlite3_column_bytes(s, col))));
                }
            }
            rows.push_back(std::move(row));
        }
        return rows;
    }
    [[noreturn]] void fail(const std::string& what) { throw std::runtime_error(what + ": " + sqlite3_errmsg(db)); }
    void exec(const char* sql) {
        if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) fail(sql);
    }
    sqlite3* db = nullptr;

private:
    std::map<std::string, sqlite3_stmt*> statements_;
};

class SqliteStore : public Store {
public:
    explicit SqliteStore(const std::string& file)
        : file_(file), writer_(file, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE) {
        writer_.exec("BEGIN IMMEDIATE");
        try {
            runs::makeSchema(writer_, runs::Dialect::Sqlite);
            writer_.exec("COMMIT");
        } catch (...) {
            sqlite3_exec(writer_.db, "ROLLBACK", nullptr, nullptr, nullptr);
            throw;
        }
    }

    // Submissions that arrive while one transaction commits wait and go in the next together:
    // one sync to the disk for all of them, and each acknowledged only once it is there.
    Standing add(const Run& run, const std::string& bodyKey, int64_t repeatSeconds) override {
        Pending p{&run, &bodyKey, repeatSeconds, {}, nullptr, false};
        std::unique_lock<std::mutex> lock(queueMutex_);
        queue_.push_back(&p);
        while (!p.done) {
            if (committing_) {
                committed_.wait(lock);
                continue;
            }
            // No one is committing: this caller commits everything waiting, its own included.
            committing_ = true;
            std::vector<Pending*> batch;
            batch.swap(queue_);
            lock.unlock();
            commitTogether(batch);
            lock.lock();
            committing_ = false;
            committed_.notify_all();
        }
        if (p.error) std::rethrow_exception(p.error);
        return p.result;
    }
    std::vector<Placed> board(const BoardQuery& q) override {
        return read([&](SqlConnection& c) { return runs::board(c, q); });
    }
    int64_t runCount() override {
        return read([](SqlConnection& c) { return runs::count(c); });
    }
    void check() override {
        read([](SqlConnection& c) { return c.query("SELECT 1 FROM tally LIMIT 1").size(); });
    }
    bool remove(int64_t id) override {
        return write([&](SqlConnection& c) { return runs::remove(c, id, 0); });
    }
    int64_t ban(const std::string& name) override {
        return write([&](SqlConnection& c) { return runs::ban(c, name, 0); });
    }
    bool unban(const std::string& name) override {
        return write([&](SqlConnection& c) { return runs::unban(c, name); });
    }
    bool banned(const std::string& name) override {
        return read([&](SqlConnection& c) { return runs::banned(c, name); });
    }
    std::vector<Suspect> suspects(int limit) override {
        return read([&](SqlConnection& c) { return runs::suspects(c, limit); });
    }
    void backup(const std::string& file) override {
        // A consistent copy while the service goes on writing: readers never wait in WAL mode.
        Lease lease(*this);
        lease.c->query("VACUUM INTO ?1", {file});
    }

private:
    struct Pending {
        const Run* run;
        const std::string* bodyKey;
        int64_t repeatSeconds;
        Standing result;
        std::exception_ptr error;
        bool done;
    };
    void commitTogether(std::vector<Pending*>& batch) {
        std::exception_ptr failed;
        try {
            write([&](SqlConnection& c) {
                for (Pending* p : batch) {
                    // One run's failure is its own: the others still go in.
                    c.exec("SAVEPOINT one_run");
                    try {
                        p->result = runs::add(c, *p->run, *p->bodyKey, p->repeatSeconds, 0);
                        c.exec("RELEASE one_run");
                    } catch (...) {
                        p->error = std::current_exception();
                        c.exec("ROLLBACK TO one_run");
                        c.exec("RELEASE one_run");
                    }
                }
                return 0;
            }, batch.size());
        } catch (...) {
            failed = std::current_exception();
        }
        std::lock_guard<std::mutex> lock(queueMutex_);
        for (Pending* p : batch) {
            if (failed) p->error = failed;
            p->done = true;
        }
    }

    // Writes go one at a time through one connection; each commit is checked for the log's size.
    template <class F>
    std::invoke_result_t<F&, SqlConnection&> write(F f, size_t runs = 1) {
        std::lock_guard<std::mutex> lock(writeMutex_);
        writer_.exec("BEGIN IMMEDIATE");
        try {
            auto result = f(writer_);
            writer_.exec("COMMIT");
            // The automatic checkpoint copies the log back while readers come and go; now and
            // then one waits for them, so that the log starts again from its beginning.
            written_ += runs;
            if (written_ >= 200) {
                written_ = 0;
                sqlite3_wal_checkpoint_v2(writer_.db, nullptr, SQLITE_CHECKPOINT_RESTART, nullptr, nullptr);
            }
            return result;
        } catch (...) {
            sqlite3_exec(writer_.db, "ROLLBACK", nullptr, nullptr, nullptr);
            throw;
        }
    }
    // Reads run beside the writer, each on a connection of its own, as one snapshot.
    struct Lease {
        SqliteStore& store;
        std::unique_ptr<SqliteConnection> c;
        explicit Lease(SqliteStore& s) : store(s) {
            {
                std::lock_guard<std::mutex> lock(s.readMutex_);
                if (!s.readers_.empty()) {
                    c = std::move(s.readers_.back());
                    s.readers_.pop_back();
                }
            }
            if (!c) c = std::make_unique<SqliteConnection>(s.file_, SQLITE_OPEN_READWRITE);
        }
        ~Lease() {
            if (!c) return;
            std::lock_guard<std::mutex> lock(store.readMutex_);
            store.readers_.push_back(std::move(c));
        }
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
    };
    template <class F>
    std::invoke_result_t<F&, SqlConnection&> read(F f) {
        Lease lease(*this);
        lease.c->exec("BEGIN");
        try {
            auto result = f(*lease.c);
            lease.c->exec("COMMIT");
            return result;
        } catch (...) {
            sqlite3_exec(lease.c->db, "ROLLBACK", nullptr, nullptr, nullptr);
            throw;
        }
    }

    std::string file_;
    SqliteConnection writer_;
    std::mutex writeMutex_;
    size_t written_ = 0;
    std::mutex queueMutex_;
    std::condition_variable committed_;
    std::vector<Pending*> queue_;
    bool committing_ = false;
    std::mutex readMutex_;
    std::vector<std::unique_ptr<SqliteConnection>> readers_;
};

}  // namespace

std::unique_ptr<Store> openSqlite(const std::string& file) { return std::make_unique<SqliteStore>(file); }

std::unique_ptr<Store> openStore(const std::string& db, int pool) {
    if (db.rfind("postgresql://", 0) == 0 || db.rfind("postgres://", 0) == 0) return openPostgres(db, pool);
    return openSqlite(db);
}

}  // namespace scores
