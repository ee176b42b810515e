// The save-record loader on any file: it opens the store or sets the file aside, never aborts,
// and what it keeps can be read and written back.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

#include "platform/Platform.h"
#include "runtime/KeyValueStore.h"

namespace {

// Files in memory.
class MemoryStorage : public platform::Storage {
public:
    std::map<std::string, std::string> files;
    std::optional<std::string> read(const std::string& name, uint64_t maxBytes) override {
        auto it = files.find(name);
        if (it == files.end() || it->second.size() > maxBytes) return std::nullopt;
        return it->second;
    }
    bool exists(const std::string& name) override { return files.count(name) > 0; }
    bool write(const std::string& name, const std::string& bytes) override {
        files[name] = bytes;
        return true;
    }
    bool rename(const std::string& from, const std::string& to) override {
        if (files.count(to) || !files.count(from)) return false;
        files[to] = std::move(files[from]);
        files.erase(from);
        return true;
    }
    std::string folder() override { return "/memory"; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    MemoryStorage storage;
    storage.files["mylocalsave.json"] = std::string(reinterpret_cast<const char*>(data), size);
    rt::KeyValueStore store(storage, "mylocalsave");
    // The keys the game reads, then everything that was kept.
    for (const char* key : {"scr", "usedTime", "level", "frame_i"}) {
        (void)store.get(key);
        (void)store.getInt(key);
    }
    for (auto& [key, value] : store.values().items()) {
        (void)store.getInt(key);
        (void)store.setListEntry(key, 0, 1);
    }
    store.set("scr", 1);
    if (store.flush()) {
        // What was written opens again as a store.
        rt::KeyValueStore again(storage, "mylocalsave");
        if (!again.problem.empty()) __builtin_trap();
    }
    return 0;
}
