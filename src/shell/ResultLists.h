#pragma once
// The two result lists of the save record, `lv_scores` and `lv_usedtimes`: one entry per level,
// 0 to 10, written when the run leaves by the exit door (with `level_ok`) and read by the title's
// plaque and the results screen.
//
// An entry holds what the game can make: a score fits the signed 32-bit running total `scr`,
// and a time is whole seconds, never negative, that fit the unsigned 32-bit `usedTime`. A list
// with an entry outside that (an edited or damaged save) is treated as a list of the wrong
// shape: the title writes it afresh with zeros. Sums of valid entries cannot overflow, and are
// kept to the range of the field that shows them.

#include <cstdint>
#include <optional>

#include <nlohmann/json.hpp>

namespace rt {
class KeyValueStore;
}

namespace shell {

struct ResultLists {
    static constexpr size_t kEntries = 11;
    static constexpr const char* kScores = "lv_scores";
    static constexpr const char* kTimes = "lv_usedtimes";
    static constexpr const char* kDone = "level_ok";
    // The game has one level; its result is entry 1 of the lists (entry 0 is never written).
    static constexpr size_t kLevel = 1;

    // Level n's result into the store: its score and whole seconds, and the level marked done.
    // The store is not flushed here.
    static void keep(rt::KeyValueStore* store, size_t n, int32_t score, uint32_t seconds);

    // Whether `list` is a whole result list under `key`, every entry in its range.
    static bool valid(const char* key, const nlohmann::json& list);
    // Level n's entry, when the list under `key` is valid; otherwise nullopt.
    static std::optional<int64_t> entry(const rt::KeyValueStore* store, const char* key, size_t n);
    // Every level's entry summed (0 for a list that is not valid).
    static int64_t sum(const rt::KeyValueStore* store, const char* key);
    // The sums as the results screen's fields hold them: clamped, never wrapped.
    static int32_t scoreTotal(const rt::KeyValueStore* store);
    static uint32_t timeTotal(const rt::KeyValueStore* store);
};

}  // namespace shell
