/*
 * Keeps the runs in a PostgreSQL table over a single libpq connection. Opening makes the table and
 * its index when they are absent; after that add and top each take the mutex, send one
 * parameterised statement and turn the text of the reply back into numbers. Replies pass through
 * Result, which throws on a failed one and frees the others when it leaves scope.
 */
#include <libpq-fe.h>

#include <mutex>
#include <stdexcept>

#include "scores/Store.h"

namespace scores {

namespace {

class PostgresStore : public Store {
public:
    explicit PostgresStore(const std::string& conninfo) : conn_(PQconnectdb(conninfo.c_str())) {
        if (PQstatus(conn_) != CONNECTION_OK) {
            // The address may carry a password: say why, never what was given.
            std::string why = PQerrorMessage(conn_);
            // The message is copied first because it belongs to the connection that PQfinish
            // frees. A failed PQconnectdb still hands back an object that has to be finished.
            PQfinish(conn_);
            throw std::runtime_error("cannot connect to PostgreSQL: " + why);
        }
        Result(conn_, PQexec(conn_,
                             "CREATE TABLE IF NOT EXISTS runs (id BIGSERIAL PRIMARY KEY, name TEXT NOT NULL,"
                             " score INTEGER NOT NULL, time BIGINT NOT NULL)"));
        Result(conn_, PQexec(conn_, "CREATE INDEX IF NOT EXISTS runs_by_score ON runs (score DESC, id)"));
    }
    ~PostgresStore() override { PQfinish(conn_); }
    PostgresStore(const PostgresStore&) = delete;
    PostgresStore& operator=(const PostgresStore&) = delete;

    Standing add(const Run& run) override {
        // A PGconn can serve only one thread at a time, so the lock covers the query and the
        // reading of its reply.
        std::lock_guard<std::mutex> lock(mutex_);
        const std::string score = std::to_string(run.score), time = std::to_string(run.time);
        // One statement, so the run and its standing are one snapshot.
        const char* values[] = {run.name.c_str(), score.c_str(), time.c_str()};
        // The counts do not see the row that ins adds, so the total needs + 1 for it, while + 1 on
        // the place turns a count of better runs into a rank. With 50, 40, 40 and 30 stored,
        // adding 40 gives place 2, runs 5, beaten 1.
        Result r(conn_, PQexecParams(conn_,
                                     "WITH ins AS (INSERT INTO runs (name, score, time) VALUES ($1, $2::int, $3::bigint)"
                                     " RETURNING score) SELECT"
                                     " (SELECT COUNT(*) FROM runs WHERE score > $2::int) + 1,"
                                     " (SELECT COUNT(*) FROM runs) + 1,"
                                     " (SELECT COUNT(*) FROM runs WHERE score < $2::int) FROM ins",
                                     3, nullptr, values, nullptr, nullptr, 0));
        if (PQntuples(r.r) != 1) throw std::runtime_error("cannot rank the run");
        return {std::stoll(PQgetvalue(r.r, 0, 0)), std::stoll(PQgetvalue(r.r, 0, 1)), std::stoll(PQgetvalue(r.r, 0, 2))};
    }

    std::vector<Run> top(int limit) override {
        std::lock_guard<std::mutex> lock(mutex_);
        const std::string n = std::to_string(limit);
        const char* values[] = {n.c_str()};
        // The id breaks ties in favour of the earlier run, and the order matches the runs_by_score
        // index.
        Result r(conn_, PQexecParams(conn_, "SELECT name, score, time FROM runs ORDER BY score DESC, id LIMIT $1::int", 1,
                                     nullptr, values, nullptr, nullptr, 0));
        std::vector<Run> runs;
        for (int i = 0; i < PQntuples(r.r); ++i)
            runs.push_back({PQgetvalue(r.r, i, 0), static_cast<int32_t>(std::stol(PQgetvalue(r.r, i, 1))),
                            std::stoll(PQgetvalue(r.r, i, 2))});
        return runs;
    }

private:
    struct Result {
        // When this throws, the destructor does not run, so the result is cleared here first. A
        // null result reads as a fatal error in libpq and takes the same way out.
        Result(PGconn* c, PGresult* res) : r(res) {
            const auto st = PQresultStatus(r);
            if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK) {
                std::string why = PQerrorMessage(c);
                PQclear(r);
                throw std::runtime_error("PostgreSQL: " + why);
            }
        }
        ~Result() { PQclear(r); }
        Result(const Result&) = delete;
        Result& operator=(const Result&) = delete;
        PGresult* r;
    };
    PGconn* conn_;
    std::mutex mutex_;
};

}  // namespace

std::unique_ptr<Store> openPostgres(const std::string& conninfo) { return std::make_unique<PostgresStore>(conninfo); }

}  // namespace scores
