#include "rooms/LevelData.h"

#include "platform/RegularFile.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace rooms {

// A lock is read only if it has a row here, and the range is what a tap can reach: a code outside
// it could never be dialled.
const std::array<LevelData::Lock, 5> LevelData::locks = {{
    {"r21_pwd", 1, 9, &LevelData::r21_pwd},
    {"r262_pwd", 1, 9, &LevelData::r262_pwd},
    {"r367_pwd", 1, 9, &LevelData::r367_pwd},
    {"r26pwd", 1, 7, &LevelData::r26pwd},
    {"r362_pwd", 1, 4, &LevelData::r362_pwd},
}};

LevelData LevelData::parse(const std::string& text, std::vector<std::string>& problems) {
    LevelData d;
    // The last argument turns exceptions off, so broken text gives a discarded value, which the
    // next test catches.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        problems.push_back("is not a JSON object");
        return d;
    }
    for (const Lock& lock : locks) {
        const std::string range = std::to_string(lock.lowest) + ".." + std::to_string(lock.highest);
        auto it = j.find(lock.key);
        if (it == j.end()) {
            problems.push_back(std::string("\"") + lock.key + "\" is missing: four dial values " + range);
            continue;
        }
        if (!it->is_array() || it->size() != 4) {
            problems.push_back(std::string("\"") + lock.key + "\" must be a list of four dial values " + range);
            continue;
        }
        // Values gather here first, so a code is taken whole or not at all. For r26pwd, [1, 8, 2,
        // 9] adds two problems, for values 2 and 4, and leaves the field at zeros.
        Code code{};
        bool ok = true;
        for (size_t i = 0; i < 4; ++i) {
            const auto& v = (*it)[i];
            // The type is tested first because get<int> would throw on a string and cut 2.5 down
            // to 2.
            if (!v.is_number_integer() || v.get<int>() < lock.lowest || v.get<int>() > lock.highest) {
                problems.push_back(std::string("\"") + lock.key + "\" value " + std::to_string(i + 1) + " is " +
                                   v.dump() + ", outside the dials' " + range);
                ok = false;
            } else {
                code[i] = v.get<int>();
            }
        }
        if (ok) d.*lock.code = code;
    }
    auto board = j.find("board");
    // The order of the tests matters: the entry must exist and be a string before its text is
    // read.
    bool boardOk = board != j.end() && board->is_string() && board->get<std::string>().size() == kBoardLength;
    if (boardOk) {
        for (char c : board->get<std::string>())
            if (c != 'l' && c != 'r' && c != 'u' && c != 'p') boardOk = false;
    }
    if (boardOk) d.board = board->get<std::string>();
    else problems.push_back("\"board\" must be ten letters over l, r, u and p");
    return d;
}

LevelData LevelData::load(const std::string& path, std::vector<std::string>& problems) {
    std::string text, why;
    if (!platform::readRegularFile(path, kMaxBytes, text, why)) {
        problems.push_back("cannot be read: " + why);
        return {};
    }
    return parse(text, problems);
}

}  // namespace rooms
