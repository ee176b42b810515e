#include "runtime/KeyValueStore.h"

namespace rt {

KeyValueStore::KeyValueStore(platform::Storage& storage, std::string storeName)
    : name(std::move(storeName)), storage_(storage) {
    auto bytes = storage_.read(name + ".json");
    if (!bytes) return;
    auto j = nlohmann::json::parse(*bytes, nullptr, false);
    if (!j.is_discarded() && j.is_object()) {
        values_ = std::move(j);
        return;
    }
    // Keep what was there for whoever wants to look at it, and start afresh.
    storage_.write(name + ".json.damaged", *bytes);
    problem = "the saved store " + name + " in " + storage_.folder() + " could not be read; it was set aside as " + name +
              ".json.damaged";
}

std::optional<nlohmann::json> KeyValueStore::get(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return *it;
}

std::optional<int64_t> KeyValueStore::getInt(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end() || !it->is_number_integer()) return std::nullopt;
    return it->get<int64_t>();
}

void KeyValueStore::set(const std::string& key, nlohmann::json value) { values_[key] = std::move(value); }

bool KeyValueStore::setListEntry(const std::string& key, size_t index, nlohmann::json value) {
    auto it = values_.find(key);
    if (it == values_.end() || !it->is_array() || index >= it->size()) return false;
    (*it)[index] = std::move(value);
    return true;
}

bool KeyValueStore::flush() {
    if (storage_.write(name + ".json", values_.dump(1))) return true;
    problem = "the store " + name + " could not be written to " + storage_.folder();
    return false;
}

}  // namespace rt
