#include "runtime/KeyValueStore.h"

namespace rt {

KeyValueStore::KeyValueStore(platform::Storage& storage, std::string storeName)
    : name(std::move(storeName)), storage_(storage) {
    const std::string file = name + ".json";
    if (!storage_.exists(file)) return;  // the first run
    auto bytes = storage_.read(file);
    if (!bytes) {
        setAside("could not be read");
        return;
    }
    auto j = nlohmann::json::parse(*bytes, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        setAside("is not a saved store");
        return;
    }
    if (!j.contains("format")) {
        // The first releases wrote the values alone.
        values_ = std::move(j);
        return;
    }
    if (!j["format"].is_number_integer() || !j.contains("values") || !j["values"].is_object())
        {
        setAside("is not a saved store");
        return;
    }
    if (j["format"].get<int64_t>() > kFormat) {
        setAside("was written by a newer version of the game");
        return;
    }
    values_ = std::move(j["values"]);
}

void KeyValueStore::setAside(const std::string& why) {
    const std::string file = name + ".json";
    for (int n = 1; n < 1000; ++n) {
        std::string aside = file + ".damaged" + (n == 1 ? "" : "-" + std::to_string(n));
        if (storage_.exists(aside)) continue;
        if (storage_.rename(file, aside)) {
            problem = "the saved store " + file + " in " + storage_.folder() + " " + why + "; it was moved aside as " + aside +
                      " and the game starts afresh";
            return;
        }
        break;
    }
    writable_ = false;
    problem = "the saved store " + file + " in " + storage_.folder() + " " + why +
              " and could not be moved aside; it is left untouched and nothing is saved over it";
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
    it->at(index) = std::move(value);
    return true;
}

bool KeyValueStore::flush() {
    if (!writable_) return false;
    nlohmann::json file = {{"format", kFormat}, {"values", values_}};
    if (storage_.write(name + ".json", file.dump(1))) return true;
    problem = "the store " + name + " could not be written to " + storage_.folder();
    return false;
}

}  // namespace rt
