#pragma once
// The level's fixed answers: the solutions of the five locks whose code never changes and the
// blackboard's tap sequence. They are data of the artwork (assets/level.json), written by whoever
// draws the clues, so that a clue and its lock can never be changed apart in code. The kitchen's
// digit lock is not here: its code is drawn afresh for every run.

#include <cstdint>
#include <array>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace rooms {

struct LevelData {    // A file of answers or addresses is a few hundred bytes; one past this is no such file.
    static constexpr uint64_t kMaxBytes = 1u << 20;

    using Code = std::array<int, 4>;
    Code r21_pwd{}, r262_pwd{}, r367_pwd{}, r26pwd{}, r362_pwd{};
    // Ten letters over "l", "r", "u", "p": the blackboard's four chalk marks in the order to tap.
    std::string board;

    // The dials of each fixed lock: the key in level.json, and the values a dial can stand on.
    struct Lock {
        const char* key;
        int lowest, highest;
        Code LevelData::*code;
    };
    static const std::array<Lock, 5> locks;
    static constexpr size_t kBoardLength = 10;

    // Reads the level's answers from text; every entry that is missing or out of range adds one
    // line to `problems`, naming its key, and leaves that answer at zero (a lock that can't open).
    static LevelData parse(const std::string& text, std::vector<std::string>& problems);
    // The same from a file; a file that can't be read is one problem.
    static LevelData load(const std::string& path, std::vector<std::string>& problems);
};

}  // namespace rooms
