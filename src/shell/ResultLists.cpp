#include "shell/ResultLists.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "runtime/KeyValueStore.h"

namespace shell {

namespace {

bool inRange(const char* key, const nlohmann::json& v) {
    // The store holds no whole number past 64 bits (it sets such a file aside), so the entry
    // reads as an int64_t.
    if (!v.is_number_integer()) return false;
    const int64_t n = v.get<int64_t>();
    if (std::strcmp(key, ResultLists::kScores) == 0)
        return n >= std::numeric_limits<int32_t>::min() && n <= std::numeric_limits<int32_t>::max();
    return n >= 0 && n <= std::numeric_limits<uint32_t>::max();
}

}  // namespace

bool ResultLists::valid(const char* key, const nlohmann::json& list) {
    if (!list.is_array() || list.size() != kEntries) return false;
    return std::all_of(list.begin(), list.end(), [key](const nlohmann::json& v) { return inRange(key, v); });
}

std::optional<int64_t> ResultLists::entry(const rt::KeyValueStore* store, const char* key, size_t n) {
    if (!store || n >= kEntries) return std::nullopt;
    const auto list = store->get(key);
    if (!list || !valid(key, *list)) return std::nullopt;
    return (*list)[n].get<int64_t>();
}

void ResultLists::keep(rt::KeyValueStore* store, size_t n, int32_t score, uint32_t seconds) {
    if (!store) return;
    store->setListEntry(kScores, n, score);
    store->setListEntry(kTimes, n, seconds);
    store->set(kDone, 1);
}

int64_t ResultLists::sum(const rt::KeyValueStore* store, const char* key) {
    if (!store) return 0;
    const auto list = store->get(key);
    if (!list || !valid(key, *list)) return 0;
    // Eleven entries of at most 32 bits each: far inside 64 bits.
    int64_t total = 0;
    for (const auto& v : *list) total += v.get<int64_t>();
    return total;
}

int32_t ResultLists::scoreTotal(const rt::KeyValueStore* store) {
    return static_cast<int32_t>(std::clamp<int64_t>(sum(store, kScores), std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

uint32_t ResultLists::timeTotal(const rt::KeyValueStore* store) {
    return static_cast<uint32_t>(std::min<int64_t>(sum(store, kTimes), std::numeric_limits<uint32_t>::max()));
}

}  // namespace shell
