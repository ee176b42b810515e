#pragma once
// A small persistent store of values under text keys, opened by name: integers and lists of
// integers. Changes stay in memory until `flush`, which writes the whole store at once through the
// platform's storage, so a crash leaves the last flushed store whole.

#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/Platform.h"

namespace rt {

class KeyValueStore {
public:
    // Opens the store `name` (kept in the file name + ".json"). A file that cannot be read as a
    // store is moved aside, never deleted, as name + ".json.damaged" (or ".damaged-2", ...), and
    // the store starts empty; `problem` says so. If it cannot even be moved, the store starts
    // empty and refuses to write over it.
    KeyValueStore(platform::Storage& storage, std::string name);
    // The version of the file layout this program writes: {"format": 1, "values": {...}}.
    static constexpr int kFormat = 1;
    // A saved store is small; a file larger or deeper than these is set aside unread.
    static constexpr size_t kMaxBytes = 1 << 20;
    static constexpr int kMaxDepth = 8;
    // What a store holds: a whole number or a list of whole numbers. A file with anything
    // else is set aside as damaged.
    static bool storable(const nlohmann::json& value);

    const std::string name;
    std::string problem;

    bool has(const std::string& key) const { return values_.contains(key); }
    // The value, or nullopt when the key is absent (which is not the same as 0 or an empty list).
    std::optional<nlohmann::json> get(const std::string& key) const;
    std::optional<int64_t> getInt(const std::string& key) const;
    void set(const std::string& key, nlohmann::json value);
    // Changes one entry of a stored list; false when the key holds no list that long.
    bool setListEntry(const std::string& key, size_t index, nlohmann::json value);
    // Writes everything now; false (with the reason in `problem`) when storage refused it, and
    // the values stay as they are in memory.
    bool flush();
    const nlohmann::json& values() const { return values_; }
    // `problem` when it has not been handed out before, so that each trouble is told once.
    std::optional<std::string> newProblem();

private:
    void setAside(const std::string& why);
    platform::Storage& storage_;
    bool writable_ = true;
    std::string reported_;
    nlohmann::json values_ = nlohmann::json::object();
};

}  // namespace rt
