#pragma once
// Where the high-score service keeps its runs: SQLite for one machine, PostgreSQL for more.
//
// Beside the runs, both keep a tally of how many runs hold each score, summed again per range of
// 100 scores and per range of 20,000: a run's standing adds up at most about 400 tally rows,
// however many runs there are, and a board can start at any place without counting its way
// there. The tally changes in the same transaction as the runs.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace scores {

struct Run {
    std::string name;  // UTF-8, as the player typed it
    int32_t score = 0;
    int64_t time = 0;  // whole seconds
    int level = 1;
    int64_t id = 0;         // given by the store
    int64_t submitted = 0;  // seconds since 1970 (UTC), given by the service
};

// A stored run's standing among all runs of its level.
struct Standing {
    int64_t place = 0;   // 1 + the runs with a higher score: ties share a place
    int64_t runs = 0;    // every run stored, this one included
    int64_t beaten = 0;  // runs with a lower score
    bool repeated = false;  // the same body came again within the window: stored once
};

// One page of a board: the runs of `level`, best first (among equal scores the earlier run
// first), from the 0-based position `from`, submitted at `since` or later (0: all time).
struct BoardQuery {
    int level = 1;
    int64_t since = 0;
    int64_t from = 0;
    int count = 100;
};

struct Placed {
    int64_t place = 0;
    Run run;
};

// A run an operator may want to look at, and why.
struct Suspect {
    Run run;
    int64_t repeats = 0;  // times the same body came again
    std::string why;
};

class Store {
public:
    virtual ~Store() = default;
    // Stores the run and gives its standing; throws std::runtime_error when storage fails.
    // `bodyKey` names the submission's body: a body seen within the last `repeatSeconds` (as of
    // run.submitted) is not stored again, and the earlier run's standing is given.
    virtual Standing add(const Run& run, const std::string& bodyKey = "", int64_t repeatSeconds = 0) = 0;
    // The best `limit` runs of level 1 of all time.
    std::vector<Run> top(int limit) {
        std::vector<Run> out;
        for (auto& p : board({1, 0, 0, limit})) out.push_back(p.run);
        return out;
    }
    virtual std::vector<Placed> board(const BoardQuery& q) = 0;
    // Every run stored, of every level.
    virtual int64_t runCount() = 0;
    // Throws when the database cannot be reached.
    virtual void check() = 0;

    // What an operator does.
    virtual bool remove(int64_t id) = 0;
    // Refuses the name from now on (compared exactly) and removes its runs; gives how many.
    virtual int64_t ban(const std::string& name) = 0;
    virtual bool unban(const std::string& name) = 0;
    virtual bool banned(const std::string& name) = 0;
    virtual std::vector<Suspect> suspects(int limit) = 0;
    // An online copy of the whole database into a new file (SQLite); throws where the store has
    // its own tools for that (PostgreSQL: pg_dump).
    virtual void backup(const std::string& file) = 0;
};

// "postgresql://..." or "postgres://..." opens PostgreSQL; anything else is an SQLite file.
// Throws std::runtime_error with the reason when it cannot be opened. `pool` is how many
// connections to PostgreSQL may run requests at once.
std::unique_ptr<Store> openStore(const std::string& db, int pool = 8);
std::unique_ptr<Store> openSqlite(const std::string& file);
std::unique_ptr<Store> openPostgres(const std::string& conninfo, int pool = 8);

// The runs a score can not have reached in its time: the first pickup earns at most 10,000 and
// every later one at most 1,000 for each second since the one before.
inline bool impossibleScore(int32_t score, int64_t time) { return score > 10000 + 1000 * time; }

}  // namespace scores
