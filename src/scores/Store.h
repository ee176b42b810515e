#pragma once
// Where the high-score service keeps its runs: SQLite for one machine, PostgreSQL for more.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace scores {

struct Run {
    std::string name;  // UTF-8, as the player typed it
    int32_t score = 0;
    int64_t time = 0;  // whole seconds
};

// A stored run's standing among all runs.
struct Standing {
    int64_t place = 0;   // 1 + the runs with a higher score: ties share a place
    int64_t runs = 0;    // every run stored, this one included
    int64_t beaten = 0;  // runs with a lower score
};

class Store {
public:
    virtual ~Store() = default;
    // Stores the run and gives its standing; throws std::runtime_error when storage fails.
    virtual Standing add(const Run& run) = 0;
    // The best `limit` runs, best first; among equal scores the earlier run first.
    virtual std::vector<Run> top(int limit) = 0;
};

// "postgresql://..." or "postgres://..." opens PostgreSQL; anything else is an SQLite file.
// Throws std::runtime_error with the reason when it cannot be opened.
std::unique_ptr<Store> openStore(const std::string& db);
std::unique_ptr<Store> openSqlite(const std::string& file);
std::unique_ptr<Store> openPostgres(const std::string& conninfo);

}  // namespace scores
