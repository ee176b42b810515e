#include "scores/SqlRuns.h"

#include <stdexcept>

namespace scores::runs {

namespace {

int64_t num(const std::optional<std::string>& v) { return v ? std::stoll(*v) : 0; }

const char* const kColumns = "id, name, score, time, level, submitted";

Run readRun(const SqlRow& r, size_t at = 0) {
    Run run;
    run.id = num(r[at]);
    run.name = r[at + 1].value_or("");
    run.score = static_cast<int32_t>(num(r[at + 2]));
    run.time = num(r[at + 3]);
    run.level = static_cast<int>(num(r[at + 4]));
    run.submitted = num(r[at + 5]);
    return run;
}

// One run more or one less under its score, in all three tiers.
void tallyRun(SqlConnection& c, int level, int32_t score, int shard, int64_t delta) {
    const TallyKeys k(score);
    // One statement for the three tiers, rows in the same order for every writer.
    c.query("INSERT INTO tally (level, tier, k, shard, n) VALUES (?1, 0, ?2, ?5, ?6), (?1, 1, ?3, ?5, ?6), (?1, 2, ?4, ?5, ?6)"
            " ON CONFLICT (level, tier, k, shard) DO UPDATE SET n = tally.n + excluded.n",
            {int64_t{level}, k.exact, k.fine, k.coarse, int64_t{shard}, delta});
}

// The rows of one tier between two keys, best first, with their counts over every shard.
std::vector<std::pair<int64_t, int64_t>> tier(SqlConnection& c, int level, int64_t t, int64_t lo, int64_t hi) {
    std::vector<std::pair<int64_t, int64_t>> out;
    for (auto& r : c.query("SELECT k, SUM(n) FROM tally WHERE level = ?1 AND tier = ?2 AND k BETWEEN ?3 AND ?4"
                           " GROUP BY k HAVING SUM(n) > 0 ORDER BY k DESC",
                           {int64_t{level}, t, lo, hi}))
        out.push_back({num(r[0]), num(r[1])});
    return out;
}

struct Seek {
    int32_t score = 0;
    int64_t above = 0;  // runs with a higher score
};

// The score at 0-based position `from` of the level's board, walking down the tiers.
std::optional<Seek> seek(SqlConnection& c, int level, int64_t from) {
    int64_t above = 0;
    auto walk = [&](int64_t t, int64_t lo, int64_t hi, int64_t& key) {
        for (auto [k, n] : tier(c, level, t, lo, hi)) {
            if (above + n > from) {
                key = k;
                return true;
            }
            above += n;
        }
        return false;
    };
    const int64_t per = TallyKeys::kCoarse / TallyKeys::kFine;
    int64_t coarse = 0, fine = 0, exact = 0;
    if (!walk(2, 0, 2 * TallyKeys::kOffset / TallyKeys::kCoarse, coarse)) return std::nullopt;
    if (!walk(1, coarse * per, coarse * per + per - 1, fine)) return std::nullopt;
    if (!walk(0, fine * TallyKeys::kFine, fine * TallyKeys::kFine + TallyKeys::kFine - 1, exact)) return std::nullopt;
    return Seek{static_cast<int32_t>(exact - TallyKeys::kOffset), above};
}

// Places for rows read in board order from position `from`, the first one's given.
std::vector<Placed> placed(const std::vector<SqlRow>& rows, int64_t from, int64_t firstPlace) {
    std::vector<Placed> out;
    for (size_t i = 0; i < rows.size(); ++i) {
        Run r = readRun(rows[i]);
        int64_t place = firstPlace;
        // A run whose score differs from the one before it has as many runs above it as it
        // stands from the top.
        if (i > 0) place = r.score == out.back().run.score ? out.back().place : from + static_cast<int64_t>(i) + 1;
        out.push_back({place, std::move(r)});
    }
    return out;
}

}  // namespace

void makeSchema(SqlConnection& c, Dialect d) {
    const bool pg = d == Dialect::Postgres;
    c.exec(pg ? "CREATE TABLE IF NOT EXISTS runs (id BIGSERIAL PRIMARY KEY, name TEXT NOT NULL,"
                " score INTEGER NOT NULL, time BIGINT NOT NULL)"
              : "CREATE TABLE IF NOT EXISTS runs (id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT NOT NULL,"
                " score INTEGER NOT NULL, time INTEGER NOT NULL)");
    // Files and databases from before boards had levels and times.
    const char* added[][2] = {{"level", "INTEGER NOT NULL DEFAULT 1"},
                              {"submitted", "BIGINT NOT NULL DEFAULT 0"},
                              {"body", "TEXT"},
                              {"repeats", "INTEGER NOT NULL DEFAULT 0"}};
    for (auto& [name, type] : added) {
        if (pg) {
            c.exec(std::string("ALTER TABLE runs ADD COLUMN IF NOT EXISTS ") + name + " " + type);
        } else {
            bool has = false;
            for (auto& r : c.query("SELECT name FROM pragma_table_info('runs')")) has = has || r[0] == name;
            if (!has) c.exec(std::string("ALTER TABLE runs ADD COLUMN ") + name + " " + type);
        }
    }
    c.exec("DROP INDEX IF EXISTS runs_by_score");
    c.exec("CREATE INDEX IF NOT EXISTS runs_by_level ON runs (level, score DESC, id)");
    c.exec("CREATE INDEX IF NOT EXISTS runs_by_time ON runs (level, submitted)");
    c.exec("CREATE INDEX IF NOT EXISTS runs_by_body ON runs (body)");
    c.exec(std::string("CREATE TABLE IF NOT EXISTS tally (level INTEGER NOT NULL, tier INTEGER NOT NULL, k BIGINT NOT NULL,"
                       " shard INTEGER NOT NULL, n BIGINT NOT NULL, PRIMARY KEY (level, tier, k, shard))") +
           (pg ? "" : " WITHOUT ROWID"));
    c.exec("CREATE TABLE IF NOT EXISTS banned (name TEXT PRIMARY KEY)");
    const bool empty = c.query("SELECT 1 FROM tally LIMIT 1").empty();
    if (empty && !c.query("SELECT 1 FROM runs LIMIT 1").empty()) {
        c.query("INSERT INTO tally (level, tier, k, shard, n) SELECT level, 0, score + ?1, 0, COUNT(*) FROM runs"
                " GROUP BY level, score",
                {TallyKeys::kOffset});
        c.query("INSERT INTO tally (level, tier, k, shard, n) SELECT level, 1, k / ?1, 0, SUM(n) FROM tally"
                " WHERE tier = 0 GROUP BY level, k / ?1",
                {TallyKeys::kFine});
        c.query("INSERT INTO tally (level, tier, k, shard, n) SELECT level, 2, k / ?1, 0, SUM(n) FROM tally"
                " WHERE tier = 0 GROUP BY level, k / ?1",
                {TallyKeys::kCoarse});
    }
}

Standing standing(SqlConnection& c, int level, int32_t score) {
    const TallyKeys k(score);
    const auto rows = c.query(
        "SELECT"
        " (SELECT COALESCE(SUM(n), 0) FROM tally WHERE level = ?1 AND tier = 2 AND k > ?4)"
        " + (SELECT COALESCE(SUM(n), 0) FROM tally WHERE level = ?1 AND tier = 1 AND k > ?3 AND k < ?5)"
        " + (SELECT COALESCE(SUM(n), 0) FROM tally WHERE level = ?1 AND tier = 0 AND k > ?2 AND k < ?6),"
        " (SELECT COALESCE(SUM(n), 0) FROM tally WHERE level = ?1 AND tier = 0 AND k = ?2),"
        " (SELECT COALESCE(SUM(n), 0) FROM tally WHERE level = ?1 AND tier = 2)",
        {int64_t{level}, k.exact, k.fine, k.coarse, (k.coarse + 1) * (TallyKeys::kCoarse / TallyKeys::kFine),
         (k.fine + 1) * TallyKeys::kFine});
    if (rows.size() != 1) throw std::runtime_error("cannot rank the run");
    const int64_t higher = num(rows[0][0]), equal = num(rows[0][1]), total = num(rows[0][2]);
    return {higher + 1, total, total - higher - equal, false};
}

Standing add(SqlConnection& c, const Run& run, const std::string& bodyKey, int64_t repeatSeconds, int shard) {
    if (!bodyKey.empty() && repeatSeconds > 0) {
        const auto seen = c.query("SELECT id, score, level FROM runs WHERE body = ?1 AND submitted >= ?2 LIMIT 1",
                                  {bodyKey, run.submitted - repeatSeconds});
        if (!seen.empty()) {
            c.query("UPDATE runs SET repeats = repeats + 1 WHERE id = ?1", {num(seen[0][0])});
            Standing st = standing(c, static_cast<int>(num(seen[0][2])), static_cast<int32_t>(num(seen[0][1])));
            st.repeated = true;
            return st;
        }
    }
    c.query("INSERT INTO runs (name, score, time, level, submitted, body) VALUES (?1, ?2, ?3, ?4, ?5, ?6)",
            {run.name, int64_t{run.score}, run.time, int64_t{run.level}, run.submitted, bodyKey});
    tallyRun(c, run.level, run.score, shard, 1);
    return standing(c, run.level, run.score);
}

std::vector<Placed> board(SqlConnection& c, const BoardQuery& q) {
    const std::string cols = kColumns;
    const int64_t level = q.level, count = q.count;
    if (q.count <= 0 || q.from < 0) return {};
    if (q.since > 0) {
        // A window's runs are few next to all time's: they are counted where they lie.
        const auto rows = c.query("SELECT " + cols + " FROM runs WHERE level = ?1 AND submitted >= ?2"
                                  " ORDER BY score DESC, id LIMIT ?3 OFFSET ?4",
                                  {level, q.since, count, q.from});
        if (rows.empty()) return {};
        const auto above = c.query("SELECT COUNT(*) FROM runs WHERE level = ?1 AND submitted >= ?2 AND score > ?3",
                                   {level, q.since, num(rows[0][2])});
        return placed(rows, q.from, num(above[0][0]) + 1);
    }
    if (q.from == 0)
        return placed(c.query("SELECT " + cols + " FROM runs WHERE level = ?1 ORDER BY score DESC, id LIMIT ?2",
                              {level, count}),
                      0, 1);
    const auto at = seek(c, q.level, q.from);
    if (!at) return {};
    auto rows = c.query("SELECT " + cols + " FROM runs WHERE level = ?1 AND score = ?2 ORDER BY id LIMIT ?3 OFFSET ?4",
                        {level, int64_t{at->score}, count, q.from - at->above});
    if (static_cast<int64_t>(rows.size()) < count) {
        auto more = c.query("SELECT " + cols + " FROM runs WHERE level = ?1 AND score < ?2 ORDER BY score DESC, id LIMIT ?3",
                            {level, int64_t{at->score}, count - static_cast<int64_t>(rows.size())});
        rows.insert(rows.end(), more.begin(), more.end());
    }
    return placed(rows, q.from, at->above + 1);
}

int64_t count(SqlConnection& c) {
    return num(c.query("SELECT COALESCE(SUM(n), 0) FROM tally WHERE tier = 2")[0][0]);
}

bool remove(SqlConnection& c, int64_t id, int shard) {
    const auto rows = c.query("DELETE FROM runs WHERE id = ?1 RETURNING level, score", {id});
    for (auto& r : rows) tallyRun(c, static_cast<int>(num(r[0])), static_cast<int32_t>(num(r[1])), shard, -1);
    return !rows.empty();
}

int64_t ban(SqlConnection& c, const std::string& name, int shard) {
    c.query("INSERT INTO banned (name) VALUES (?1) ON CONFLICT (name) DO NOTHING", {name});
    const auto rows = c.query("DELETE FROM runs WHERE name = ?1 RETURNING level, score", {name});
    for (auto& r : rows) tallyRun(c, static_cast<int>(num(r[0])), static_cast<int32_t>(num(r[1])), shard, -1);
    return static_cast<int64_t>(rows.size());
}

bool unban(SqlConnection& c, const std::string& name) {
    return !c.query("DELETE FROM banned WHERE name = ?1 RETURNING name", {name}).empty();
}

bool banned(SqlConnection& c, const std::string& name) {
    return !c.query("SELECT 1 FROM banned WHERE name = ?1", {name}).empty();
}

std::vector<Suspect> suspects(SqlConnection& c, int limit) {
    const std::string cols = kColumns;
    // The same body sent again (within the window, counted in repeats; later, stored twice),
    // and scores beyond what the time allows.
    const auto rows = c.query(
        "SELECT " + cols + ", repeats, (SELECT COUNT(*) FROM runs o WHERE o.body = runs.body AND o.id <> runs.id)"
        " FROM runs WHERE repeats > 0 OR score > 10000 + 1000 * time"
        " OR (body IS NOT NULL AND body <> '' AND EXISTS (SELECT 1 FROM runs o WHERE o.body = runs.body AND o.id <> runs.id))"
        " ORDER BY id LIMIT ?1",
        {int64_t{limit}});
    std::vector<Suspect> out;
    for (auto& r : rows) {
        Suspect s;
        s.run = readRun(r);
        s.repeats = num(r[6]);
        std::string why;
        if (s.repeats > 0) why += "the same body sent " + std::to_string(s.repeats + 1) + " times";
        if (num(r[7]) > 0) why += std::string(why.empty() ? "" : "; ") + "the same body stored " + std::to_string(num(r[7]) + 1) + " times";
        if (impossibleScore(s.run.score, s.run.time))
            why += std::string(why.empty() ? "" : "; ") + "a score its time cannot reach";
        s.why = why;
        out.push_back(std::move(s));
    }
    return out;
}

}  // namespace scores::runs
