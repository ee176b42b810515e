#include "shell/WalkthroughPage.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace shell {

namespace {

using Done = WalkthroughPage::Step::Done;
using P = rooms::PuzzleState;

WalkthroughPage::Step found(const char* id, const char* item) { return {id, Done::Found, item, nullptr}; }
WalkthroughPage::Step used(const char* id, const char* item) { return {id, Done::Used, item, nullptr}; }
WalkthroughPage::Step flag(const char* id, bool P::*field) { return {id, Done::Flag, nullptr, field}; }

// A path as the address of a local file: every byte but the unreserved ones and "/" escaped.
std::string fileAddress(const std::filesystem::path& path) {
    std::string out = "file://";
    for (unsigned char c : path.generic_string()) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '/' ||
                           c == '-' || c == '.' || c == '_' || c == '~';
        if (plain) {
            out += static_cast<char>(c);
        } else {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            out += escaped;
        }
    }
    return out;
}

bool hasScheme(const std::string& address) {
    const size_t colon = address.find(':');
    if (colon == std::string::npos || colon == 0) return false;
    for (size_t i = 0; i < colon; ++i) {
        const char c = address[i];
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (!letter && !(i > 0 && ((c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.'))) return false;
    }
    return true;
}

}  // namespace

const std::vector<WalkthroughPage::Step>& WalkthroughPage::steps() {
    static const std::vector<Step> table = {
        // The entrance: what lies about in the open.
        found("pencil", "pencil"),
        found("flour", "mianfen"),
        // The kitchen: the pantry, the cat in the pipe, the star key, the cabinets, the board.
        flag("pantry", &P::r21_op),
        found("milk", "milk"),
        used("pipe-cat", "milk"),
        found("star-key", "keystar"),
        found("ketchup", "tomato"),
        found("oil", "oilyou"),
        used("blackboard-paper", "pencil"),
        flag("blackboard", &P::r22_bordok),
        // Wall 3: the chest of drawers, the tea table, the bookcase, the birdcage.
        found("chicken", "meathe"),
        found("honey", "fengmi"),
        found("doughnut", "cookie"),
        found("coins", "coinsgold"),
        flag("cage-door", &P::r32_door),
        // Wall 4: the kitty, the toolbox; back to the drawer without a handle.
        used("kitty", "cookie"),
        found("screw", "luosi"),
        found("noodles", "yimian"),
        // The kitchen's pan, and the locks the kitty and the chest of drawers give away.
        found("fried-chicken", "zaji"),
        found("dorayaki", "tonluo"),
        found("spaghetti", "yimian2"),
        found("fish", "fish"),
        found("knife", "caidao"),
        found("sashimi", "sengfish"),
        used("sashimi-cat", "sengfish"),
        found("hammer", "chuizi"),
        // The cats of the entrance, the hunter and his bird, the gold for the money cat.
        used("dorayaki-cat", "tonluo"),
        used("spaghetti-cat", "yimian2"),
        found("arrows", "arrow"),
        used("hunter-arrows", "arrow"),
        found("bird", "bird"),
        found("ingot", "yuanbao"),
        found("gold", "coinok"),
        used("money-cat", "coinok"),
        found("roast-bird", "birdok"),
        used("hunter-bird", "birdok"),
        // The cat on the fan, the golden key and the door.
        used("fan-cat", "zaji"),
        found("golden-key", "endkeycat"),
        used("door-lock", "endkeycat"),
        {"exit", Done::Never, nullptr, nullptr},
    };
    return table;
}

bool WalkthroughPage::done(const Step& step, const rooms::PuzzleState& puzzles, const Items& items) {
    switch (step.done) {
        case Done::Found:
            return items(step.item).finds == 1;
        case Done::Used:
            return items(step.item).puton;
        case Done::Flag:
            return puzzles.*step.flag;
        case Done::Never:
            return false;
    }
    return false;
}

std::string WalkthroughPage::nextStep(const rooms::PuzzleState& puzzles, const Items& items) {
    for (const Step& s : steps())
        if (!done(s, puzzles, items)) return s.id;
    return steps().back().id;
}

std::string WalkthroughPage::address(const std::string& base, const std::string& folder, std::string_view language,
                                     std::string_view step) {
    if (base.empty()) return "";
    std::string page = base.substr(0, base.find('#'));
    if (!hasScheme(page) && !folder.empty()) {
        // The setting's own query, if any, stays with the page.
        const size_t q = page.find('?');
        const std::filesystem::path file = std::filesystem::path(folder) / page.substr(0, q);
        std::error_code ec;
        if (std::filesystem::is_regular_file(file, ec)) {
            const std::filesystem::path whole = std::filesystem::absolute(file, ec).lexically_normal();
            if (!ec) page = fileAddress(whole) + (q == std::string::npos ? "" : page.substr(q));
        }
    }
    page += page.find('?') == std::string::npos ? "?lang=" : "&lang=";
    page += language;
    if (!step.empty()) {
        page += "#step-";
        page += step;
    }
    return page;
}

}  // namespace shell
