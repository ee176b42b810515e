#pragma once
// What the two stores share: the tables, and every query on them written once. A store gives a
// connection that runs one statement with bound values; the statements are written with ?N,
// which PostgreSQL's connection turns into $N.

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "scores/Store.h"

namespace scores {

using SqlValue = std::variant<int64_t, std::string>;
using SqlRow = std::vector<std::optional<std::string>>;

class SqlConnection {
public:
    virtual ~SqlConnection() = default;
    // Runs one statement to its end and gives its rows as text (NULL as nullopt). The
    // statement is finished before this returns, so a transaction never ends under one.
    virtual std::vector<SqlRow> query(const std::string& sql, const std::vector<SqlValue>& values = {}) = 0;
    void exec(const std::string& sql) { query(sql); }
};

// The tally's keys for a score: the exact score and its two ranges, counted from the lowest
// score a record may hold.
struct TallyKeys {
    static constexpr int64_t kFine = 100, kCoarse = 20000, kOffset = 1000000;
    int64_t exact, fine, coarse;
    explicit TallyKeys(int32_t score)
        : exact(score + kOffset), fine((score + kOffset) / kFine), coarse((score + kOffset) / kCoarse) {}
};

namespace runs {

enum class Dialect { Sqlite, Postgres };

// Makes the tables and indexes that are missing, adds the columns older files lack, and counts
// an older file's runs into the tally once.
void makeSchema(SqlConnection& c, Dialect d);

// Within the caller's transaction: the run stored (or the earlier one with the same body found)
// and its standing. `shard` spreads the tally's rows over writers that run at once.
Standing add(SqlConnection& c, const Run& run, const std::string& bodyKey, int64_t repeatSeconds, int shard);
Standing standing(SqlConnection& c, int level, int32_t score);
std::vector<Placed> board(SqlConnection& c, const BoardQuery& q);
int64_t count(SqlConnection& c);
// Within the caller's transaction.
bool remove(SqlConnection& c, int64_t id, int shard);
int64_t ban(SqlConnection& c, const std::string& name, int shard);
bool unban(SqlConnection& c, const std::string& name);
bool banned(SqlConnection& c, const std::string& name);
std::vector<Suspect> suspects(SqlConnection& c, int limit);

}  // namespace runs
}  // namespace scores
