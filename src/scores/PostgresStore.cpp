#include <libpq-fe.h>

#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <random>
#include <stdexcept>
#include <type_traits>

#include "scores/SqlRuns.h"

namespace scores {

namespace {

// PostgreSQL's messages run over several lines; a log keeps one line per event.
std::string oneLine(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
    for (char& c : text)
        if (c == '\n' || c == '\r' || c == '\t') c = ' ';
    return text;
}

class PgConnection : public SqlConnection {
public:
    explicit PgConnection(const std::string& conninfo) {
        // The address's own connect_timeout, when it has one, comes later and wins.
        const char* keys[] = {"connect_timeout", "dbname", nullptr};
        const char* values[] = {"5", conninfo.c_str(), nullptr};
        conn = PQconnectdbParams(keys, values, 1);
        if (PQstatus(conn) != CONNECTION_OK) {
            // The address may carry a password: say why, never what was given.
            std::string why = oneLine(PQerrorMessage(conn));
            PQfinish(conn);
            conn = nullptr;
            throw std::runtime_error("cannot connect to PostgreSQL: " + why);
        }
        // "already exists, skipping" and the like are for people at a prompt.
        PQsetNoticeProcessor(conn, [](void*, const char*) {}, nullptr);
    }
    ~PgConnection() override { PQfinish(conn); }
    PgConnection(const PgConnection&) = delete;
    PgConnection& operator=(const PgConnection&) = delete;

    bool broken() const { return PQstatus(conn) != CONNECTION_OK; }

    std::vector<SqlRow> query(const std::string& sql, const std::vector<SqlValue>& values) override {
        std::string& text = dollars_[sql];
        if (text.empty()) {
            text = sql;
            for (char& c : text)
                if (c == '?') c = '$';
        }
        std::vector<std::string> strings;
        strings.reserve(values.size());
        for (auto& v : values) strings.push_back(std::holds_alternative<int64_t>(v) ? std::to_string(std::get<int64_t>(v)) : std::get<std::string>(v));
        std::vector<const char*> params;
        for (auto& s : strings) params.push_back(s.c_str());
        PGresult* r = PQexecParams(conn, text.c_str(), static_cast<int>(params.size()), nullptr, params.data(), nullptr,
                                   nullptr, 0);
        const auto st = PQresultStatus(r);
        if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK) {
            std::string why = oneLine(PQerrorMessage(conn));
            PQclear(r);
            throw std::runtime_error("PostgreSQL: " + why);
        }
        std::vector<SqlRow> rows;
        for (int i = 0; i < PQntuples(r); ++i) {
            SqlRow row;
            for (int k = 0; k < PQnfields(r); ++k)
                row.push_back(PQgetisnull(r, i, k) ? std::nullopt : std::optional<std::string>(PQgetvalue(r, i, k)));
            rows.push_back(std::move(row));
        }
        PQclear(r);
        return rows;
    }
    PGconn* conn = nullptr;

private:
    std::map<std::string, std::string> dollars_;
};

// A pool of connections, each made again when it breaks, after a pause that doubles with each
// failure (0.1 s up to 5 s), so that a database that went away is not hammered while it
// comes back, and requests fail fast meanwhile.
class PostgresStore : public Store {
public:
    // `size` connections for writes and half as many again for reads, so that boards never
    // wait for a connection behind a queue of submissions.
    PostgresStore(const std::string& conninfo, int size) : conninfo_(conninfo), writers_(static_cast<size_t>(std::max(1, size))) {
        std::random_device rd;
        const int base = static_cast<int>(rd() % 64);
        const size_t all = writers_ + std::max<size_t>(1, writers_ / 2);
        for (size_t i = 0; i < all; ++i) slots_.push_back(Slot{nullptr, false, {}, kFirstPause, (base + static_cast<int>(i)) % 64});
        // The first connection is made now, so that a wrong address is told at start.
        slots_[0].c = std::make_unique<PgConnection>(conninfo_);
        transaction([](SqlConnection& c, int) {
            // Instances starting at once make the tables one after the other.
            c.query("SELECT pg_advisory_xact_lock(1405)");
            runs::makeSchema(c, runs::Dialect::Postgres);
            return 0;
        });
    }

    Standing add(const Run& run, const std::string& bodyKey, int64_t repeatSeconds) override {
        return transaction([&](SqlConnection& c, int shard) { return runs::add(c, run, bodyKey, repeatSeconds, shard); });
    }
    std::vector<Placed> board(const BoardQuery& q) override {
        // The first page of all time is one statement, a snapshot by itself.
        const bool single = q.from == 0 && q.since == 0;
        return transaction([&](SqlConnection& c, int) { return runs::board(c, q); }, single ? kOne : kRead);
    }
    int64_t runCount() override {
        return transaction([](SqlConnection& c, int) { return runs::count(c); }, kOne);
    }
    void check() override {
        transaction([](SqlConnection& c, int) { return c.query("SELECT 1").size(); }, kOne);
    }
    bool remove(int64_t id) override {
        return transaction([&](SqlConnection& c, int shard) { return runs::remove(c, id, shard); });
    }
    int64_t ban(const std::string& name) override {
        return transaction([&](SqlConnection& c, int shard) { return runs::ban(c, name, shard); });
    }
    bool unban(const std::string& name) override {
        return transaction([&](SqlConnection& c, int) { return runs::unban(c, name); });
    }
    bool banned(const std::string& name) override {
        return transaction([&](SqlConnection& c, int) { return runs::banned(c, name); }, kOne);
    }
    std::vector<Suspect> suspects(int limit) override {
        return transaction([&](SqlConnection& c, int) { return runs::suspects(c, limit); }, kRead);
    }
    void backup(const std::string&) override {
        throw std::runtime_error("a PostgreSQL database is backed up with pg_dump (see the README)");
    }

private:
    static constexpr std::chrono::milliseconds kFirstPause{100}, kLongestPause{5000};
    // A write; a read of several statements, as one snapshot; a read of one statement, which
    // needs no transaction around it.
    enum class Kind { Write, Read, One };
    static constexpr Kind kRead = Kind::Read, kOne = Kind::One;
    struct Slot {
        std::unique_ptr<PgConnection> c;
        bool busy;
        std::chrono::steady_clock::time_point retryAt;
        std::chrono::milliseconds pause;
        int shard;
    };

    // A free slot with a working connection; throws when none comes within a few seconds or
    // the database cannot be reached.
    size_t acquire(bool reading) {
        std::unique_lock<std::mutex> lock(mutex_);
        size_t at = 0;
        const size_t first = reading ? writers_ : 0, end = reading ? slots_.size() : writers_;
        const bool got = freed_.wait_for(lock, std::chrono::seconds(5), [&] {
            for (at = first; at < end; ++at)
                if (!slots_[at].busy) return true;
            return false;
        });
        if (!got) throw std::runtime_error("PostgreSQL: every connection is busy");
        Slot& s = slots_[at];
        s.busy = true;
        if (s.c && !s.c->broken()) return at;
        s.c.reset();
        const auto now = std::chrono::steady_clock::now();
        if (now < s.retryAt) {
            s.busy = false;
            throw std::runtime_error("PostgreSQL: the database is away, trying again shortly");
        }
        lock.unlock();
        std::unique_ptr<PgConnection> fresh;
        std::string why;
        try {
            fresh = std::make_unique<PgConnection>(conninfo_);
        } catch (const std::exception& e) {
            why = e.what();
        }
        lock.lock();
        if (!fresh) {
            s.retryAt = std::chrono::steady_clock::now() + s.pause;
            s.pause = std::min(s.pause * 2, kLongestPause);
            s.busy = false;
            freed_.notify_all();
            throw std::runtime_error(why);
        }
        s.pause = kFirstPause;
        s.c = std::move(fresh);
        return at;
    }
    void release(size_t at) {
        std::lock_guard<std::mutex> lock(mutex_);
        Slot& s = slots_[at];
        if (s.c && s.c->broken()) {
            // Gone with the server: the next use connects again, at once the first time.
            s.c.reset();
            s.retryAt = {};
        }
        s.busy = false;
        freed_.notify_all();
    }
    template <class F>
    std::invoke_result_t<F&, SqlConnection&, int> transaction(F f, Kind kind = Kind::Write) {
        const size_t at = acquire(kind != Kind::Write);
        struct Give {
            PostgresStore& store;
            size_t at;
            ~Give() { store.release(at); }
        } give{*this, at};
        PgConnection& c = *slots_[at].c;
        if (kind == Kind::One) return f(c, slots_[at].shard);
        c.exec(kind == Kind::Read ? "BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY" : "BEGIN");
        try {
            auto result = f(c, slots_[at].shard);
            c.exec("COMMIT");
            return result;
        } catch (...) {
            if (!c.broken()) PQclear(PQexec(c.conn, "ROLLBACK"));
            throw;
        }
    }

    std::string conninfo_;
    std::mutex mutex_;
    std::condition_variable freed_;
    size_t writers_;
    std::vector<Slot> slots_;  // the writers' first, then the readers'

};

}  // namespace

std::unique_ptr<Store> openPostgres(const std::string& conninfo, int pool) {
    return std::make_unique<PostgresStore>(conninfo, pool);
}

}  // namespace scores
