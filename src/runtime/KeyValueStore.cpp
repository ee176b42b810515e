#include "runtime/KeyValueStore.h"

#include <algorithm>

namespace rt {

namespace {

// The tree parser of the JSON library, refusing to go deeper than a store ever nests, so that a
// hostile file cannot exhaust the stack of whatever later walks the tree.
class BoundedParser : public nlohmann::detail::json_sax_dom_parser<nlohmann::json> {
public:
    using Base = nlohmann::detail::json_sax_dom_parser<nlohmann::json>;
    // With false the base class records a syntax error instead of throwing; the constructor asks
    // for it through is_errored.
    explicit BoundedParser(nlohmann::json& tree) : Base(tree, false) {}
    bool start_object(std::size_t n) { return deeper() && Base::start_object(n); }
    bool start_array(std::size_t n) { return deeper() && Base::start_array(n); }
    bool end_object() { --depth_; return Base::end_object(); }
    bool end_array() { --depth_; return Base::end_array(); }
    bool tooDeep = false;

private:
    // Counts the bracket just opened. Returning false makes sax_parse stop at once, so with a
    // limit of 8 the ninth open bracket ends the parse.
    bool deeper() {
        if (++depth_ <= KeyValueStore::kMaxDepth) return true;
        tooDeep = true;
        return false;
    }
    int depth_ = 0;
};

}  // namespace

bool KeyValueStore::storable(const nlohmann::json& value) {
    // A whole number the game can hold: 18446744073709551615 parses, but as no int64_t.
    auto whole = [](const nlohmann::json& v) {
        return v.is_number_integer() &&
               (!v.is_number_unsigned() || v.get<uint64_t>() <= static_cast<uint64_t>(INT64_MAX));
    };
    if (whole(value)) return true;
    if (!value.is_array()) return false;
    return std::all_of(value.begin(), value.end(), whole);
}

KeyValueStore::KeyValueStore(platform::Storage& storage, std::string storeName)
    : name(std::move(storeName)), storage_(storage) {
    const std::string file = name + ".json";
    if (!storage_.exists(file)) return;  // the first run
    auto bytes = storage_.read(file, kMaxBytes);
    if (!bytes) {
        setAside("could not be read (" + storage_.reason() + ")");
        return;
    }
    if (bytes->size() > kMaxBytes) {
        setAside("is larger than any saved store (" + std::to_string(bytes->size()) + " bytes)");
        return;
    }
    nlohmann::json j;
    BoundedParser parser(j);
    const bool parsed = nlohmann::json::sax_parse(*bytes, &parser) && !parser.is_errored();
    if (parser.tooDeep) {
        setAside("is nested deeper than any saved store");
        return;
    }
    if (!parsed || !j.is_object()) {
        setAside("is not a saved store");
        return;
    }
    if (j.contains("format")) {
        if (!j["format"].is_number_integer() || !j.contains("values") || !j["values"].is_object()) {
            setAside("is not a saved store");
            return;
        }
        // Read as unsigned first, so that a huge format number is not taken for a small one.
        const auto& format = j["format"];
        if (format.is_number_unsigned() ? format.get<uint64_t>() > static_cast<uint64_t>(kFormat)
                                        : format.get<int64_t>() > kFormat) {
            setAside("was written by a newer version of the game");
            return;
        }
        if (format.get<int64_t>() < 1) {
            setAside("is not a saved store");
            return;
        }
        j = std::move(j["values"]);
    }
    // The first releases wrote the values alone, without "format".
    for (auto& [key, value] : j.items()) {
        if (!storable(value)) {
            setAside("holds \"" + key + "\", which is neither a whole number nor a list of them");
            return;
        }
    }
    values_ = std::move(j);
}

void KeyValueStore::setAside(const std::string& why) {
    const std::string file = name + ".json";
    // Looks for a free name: ".damaged" first, then ".damaged-2" up to ".damaged-999", so an
    // earlier damaged file is not overwritten.
    for (int n = 1; n < 1000; ++n) {
        std::string aside = file + ".damaged" + (n == 1 ? "" : "-" + std::to_string(n));
        if (storage_.exists(aside)) continue;
        if (storage_.rename(file, aside)) {
            problem = "the saved store " + file + " in " + storage_.folder() + " " + why + "; it was moved aside as " + aside +
                      " and the game starts afresh";
            return;
        }
        // The name was free but the rename was refused, so further names are not tried.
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

// Takes the value unchecked. Callers must pass what `storable` accepts, because one value of
// another kind makes the next opening set the whole file aside.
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
    if (storage_.write(name + ".json", file.dump())) return true;
    const std::string why = storage_.reason();
    problem = why.empty() ? "the store " + name + " could not be written to " + storage_.folder() : why;
    return false;
}

std::optional<std::string> KeyValueStore::newProblem() {
    // Compared with the text last handed out, so a flush that keeps failing for the same reason is
    // told once.
    if (problem.empty() || problem == reported_) return std::nullopt;
    reported_ = problem;
    return problem;
}

}  // namespace rt
