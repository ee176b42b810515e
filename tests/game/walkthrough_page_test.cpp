// The walkthrough that ships with the game: which step the hint buttons open it at, the address
// they open, and the pages themselves (assets/walkthrough/), whose steps must be the game's own
// list and whose lock answers must be the level's.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/TempFolder.h"
#include "rooms/LevelData.h"
#include "rooms/Locks.h"
#include "shell/WalkthroughPage.h"

namespace {

namespace fs = std::filesystem;
using shell::WalkthroughPage;

// A run's item records, as the table reads them: "found" and "used" items.
struct RunState {
    rooms::PuzzleState puzzles;
    std::map<std::string, WalkthroughPage::ItemMarks, std::less<>> items;
    RunState& found(const std::string& id) {
        items[id].finds = 1;
        return *this;
    }
    RunState& used(const std::string& id) {
        found(id);
        items[id].puton = true;
        return *this;
    }
    std::string next() const {
        return WalkthroughPage::nextStep(puzzles, [this](std::string_view id) {
            auto it = items.find(id);
            return it == items.end() ? WalkthroughPage::ItemMarks{} : it->second;
        });
    }
};

TEST(WalkthroughSteps, TheNextStepIsTheFirstOneNotDoneInPlayOrder) {
    RunState run;
    EXPECT_EQ(run.next(), "pencil") << "a new run";
    run.found("mianfen");
    EXPECT_EQ(run.next(), "pencil") << "the flour taken first: the pencil still comes first";
    run.found("pencil");
    EXPECT_EQ(run.next(), "pantry") << "both taken: the pantry's lock";
    run.puzzles.r21_op = true;
    EXPECT_EQ(run.next(), "milk") << "a lock's step is done by its flag";
    run.found("milk");
    EXPECT_EQ(run.next(), "pipe-cat") << "picked up is not yet given";
    run.used("milk");
    EXPECT_EQ(run.next(), "star-key");
    // Done out of order, far ahead: the earlier step still comes first.
    run.used("endkeycat");
    EXPECT_EQ(run.next(), "star-key");
}

TEST(WalkthroughSteps, EveryStepDoneLeavesTheDoor) {
    RunState run;
    for (const auto& s : WalkthroughPage::steps()) {
        using Done = WalkthroughPage::Step::Done;
        if (s.done == Done::Found) run.found(s.item);
        if (s.done == Done::Used) run.used(s.item);
        if (s.done == Done::Flag) run.puzzles.*s.flag = true;
    }
    EXPECT_EQ(run.next(), "exit");
    EXPECT_EQ(WalkthroughPage::steps().back().id, std::string("exit"));
}

TEST(WalkthroughSteps, EachStepHasItsOwnAnchor) {
    std::set<std::string> ids;
    for (const auto& s : WalkthroughPage::steps()) {
        const std::string id = s.id;
        EXPECT_TRUE(ids.insert(id).second) << id << " twice";
        EXPECT_EQ(id.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789-"), std::string::npos) << id;
    }
}

// A folder with one page in it, removed at the end.
struct PageFolder : ::testing::Test {
    testing_support::TempFolder folder;
    fs::path dir = folder.path;
    void SetUp() override {
        fs::create_directories(dir / "walk through");
        std::ofstream(dir / "walk through" / "index.html") << "<!DOCTYPE html>";
    }
};

TEST_F(PageFolder, TheAddressCarriesTheLanguageAndTheStep) {
    const std::string here = "file://" + fs::absolute(dir).lexically_normal().generic_string();
    struct Case {
        std::string base, language, step, expected;
    };
    const Case cases[] = {
        // The game's own page: a file address, its space escaped.
        {"walk through/index.html", "en", "pencil", here + "/walk%20through/index.html?lang=en#step-pencil"},
        {"walk through/index.html?from=game", "zh-Hant", "fish",
         here + "/walk%20through/index.html?from=game&lang=zh-Hant#step-fish"},
        // A page that is not in the folder stays relative, for a page served beside the game.
        {"elsewhere/index.html", "zh-Hans", "kitty", "elsewhere/index.html?lang=zh-Hans#step-kitty"},
        // A web address is kept; its own anchor gives way to the step's.
        {"https://cathall.example/walkthrough", "en", "gold", "https://cathall.example/walkthrough?lang=en#step-gold"},
        {"https://cathall.example/w?x=1#top", "en", "exit", "https://cathall.example/w?x=1&lang=en#step-exit"},
        // No address at all: nothing to open.
        {"", "en", "pencil", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WalkthroughPage::address(c.base, dir.string(), c.language, c.step), c.expected) << c.base;
}

// --- The pages -----------------------------------------------------------------------------------

const fs::path kPages = fs::path(CATHALL_ASSET_DIR) / "walkthrough";

nlohmann::json pageData() {
    std::ifstream in(kPages / "steps.js");
    std::stringstream text;
    text << in.rdbuf();
    const std::string s = text.str();
    const size_t from = s.find('{', s.find("window.CATHALL_WALKTHROUGH ="));
    const size_t to = s.rfind('}');
    if (from == std::string::npos || to == std::string::npos) return nullptr;
    return nlohmann::json::parse(s.substr(from, to - from + 1), nullptr, false);
}

TEST(WalkthroughPages, ThePagesAreThereAndFetchNothingFromOutside) {
    for (const char* f : {"index.html", "walkthrough.css", "walkthrough.js", "steps.js"}) {
        std::ifstream in(kPages / f);
        ASSERT_TRUE(in) << f;
        std::stringstream text;
        text << in.rdbuf();
        for (const char* outside : {"http://", "https://", "//cdn", "fetch(", "XMLHttpRequest"}) {
            // (The SVG namespace is a name, not an address the page loads.)
            std::string t = text.str();
            for (size_t at = t.find("http://www.w3.org/2000/svg"); at != std::string::npos;
                 at = t.find("http://www.w3.org/2000/svg"))
                t.erase(at, 26);
            EXPECT_EQ(t.find(outside), std::string::npos) << f << " reaches outside: " << outside;
        }
    }
}

TEST(WalkthroughPages, TheyHoldTheGamesStepsInOrderInEveryLanguage) {
    const auto data = pageData();
    ASSERT_TRUE(data.is_object()) << "steps.js holds no readable JSON after its '='";
    const auto& steps = data["steps"];
    ASSERT_EQ(steps.size(), WalkthroughPage::steps().size());
    for (size_t k = 0; k < steps.size(); ++k) {
        const auto& s = steps[k];
        const std::string id = WalkthroughPage::steps()[k].id;
        EXPECT_EQ(s.value("id", ""), id) << "step " << k + 1;
        EXPECT_TRUE(data["walls"].contains(s.value("wall", ""))) << id;
        for (const char* lang : {"en", "zh-Hans", "zh-Hant"}) {
            for (const char* part : {"title", "nudge", "hint", "answer"}) {
                const auto& t = s["text"][lang][part];
                EXPECT_TRUE(t.is_string() && !t.get<std::string>().empty()) << id << " " << lang << " " << part;
            }
            // The three taps reveal one thing each: the answer is not given away earlier.
            const std::string answer = s["text"][lang].value("answer", "");
            for (const char* slot : {"{code}", "{faces}", "{board}"}) {
                for (const char* early : {"title", "nudge", "hint"})
                    EXPECT_EQ(s["text"][lang].value(early, "").find(slot), std::string::npos) << id << " " << lang << " " << early;
            }
            for (const char* field : {"code", "faces", "board"}) {
                if (s.contains(field)) {
                    EXPECT_NE(answer.find("{" + std::string(field) + "}"), std::string::npos) << id << " " << lang;
                }
            }
        }
        for (const char* lang : {"en", "zh-Hans", "zh-Hant"})
            for (const char* word : {"title", "intro", "nudge", "hint", "answer", "step", "next"})
                EXPECT_TRUE(data["ui"][lang].contains(word)) << lang << " " << word;
    }
}

// The locks' answers as a player reads them off the dials, from level.json.
std::string letters(const std::vector<std::string>& faces, const rooms::LevelData::Code& code) {
    std::string s;
    for (int v : code) s += faces.at(static_cast<size_t>(v));
    return s;
}
std::string digits(const rooms::LevelData::Code& code) {
    std::string s;
    for (int v : code) s += std::to_string(v);
    return s;
}
// The picture a dial shows at each value, by the name of the face's symbol on that frame
// ("lk_face_star" is "star", "lk_suit_club" is "club").
std::vector<std::string> dialFaces(const std::string& dial) {
    std::ifstream in(fs::path(CATHALL_ASSET_DIR) / "rooms" / "locks" / "locks.json");
    const auto lib = nlohmann::json::parse(in, nullptr, false);
    std::vector<std::string> byValue(10);
    if (!lib.is_object()) return byValue;
    for (const auto& c : lib["symbols"][dial]["children"]) {
        const std::string symbol = c.value("symbol", "");
        for (const char* prefix : {"lk_face_", "lk_suit_"})
            if (symbol.rfind(prefix, 0) == 0 && c.contains("frame"))
                byValue.at(c["frame"].get<size_t>()) = symbol.substr(std::string(prefix).size());
    }
    return byValue;
}

TEST(WalkthroughPages, TheAnswersAreTheLevels) {
    std::vector<std::string> problems;
    const auto level = rooms::LevelData::load(fs::path(CATHALL_ASSET_DIR) / "level.json", problems);
    ASSERT_TRUE(problems.empty()) << problems.front();
    const auto data = pageData();
    ASSERT_TRUE(data.is_object());
    std::map<std::string, nlohmann::json> byLock;
    for (const auto& s : data["steps"])
        if (s.contains("lock")) byLock[s["lock"].get<std::string>()] = s;

    EXPECT_EQ(byLock["r21_pwd"].value("code", ""), letters(rooms::textLock("r21_pwd")->arr, level.r21_pwd));
    EXPECT_EQ(byLock["r262_pwd"].value("code", ""), letters(rooms::textLock("r262_pwd")->arr, level.r262_pwd));
    EXPECT_EQ(byLock["r367_pwd"].value("code", ""), digits(level.r367_pwd));
    const std::pair<const char*, const char*> pictureLocks[] = {{"r26pwd", "r26pwd_dial"}, {"r362_pwd", "r362pwd_dial"}};
    for (auto [lock, dial] : pictureLocks) {
        const auto faces = dialFaces(dial);
        const auto& code = std::string(lock) == "r26pwd" ? level.r26pwd : level.r362_pwd;
        std::vector<std::string> expected;
        for (int v : code) expected.push_back(faces.at(static_cast<size_t>(v)));
        EXPECT_EQ(byLock[lock].value("faces", std::vector<std::string>{}), expected) << lock;
        for (const auto& f : expected)
            for (const char* lang : {"en", "zh-Hans", "zh-Hant"})
                EXPECT_TRUE(data["ui"][lang]["faces"].contains(f)) << "the page has no word for " << f << " in " << lang;
    }
    // The kitchen's digit lock changes with every run: its step tells where to read the code.
    ASSERT_TRUE(byLock.count("r22_pwd"));
    EXPECT_FALSE(byLock["r22_pwd"].contains("code"));
    for (const char* lang : {"en", "zh-Hans", "zh-Hant"})
        for (const char* part : {"nudge", "hint", "answer"})
            EXPECT_EQ(byLock["r22_pwd"]["text"][lang].value(part, "").find_first_of("0123456789"), std::string::npos)
                << "the kitchen's " << part << " in " << lang << " names no digit";

    std::string board;
    for (const auto& s : data["steps"])
        if (s.contains("board")) board = s["board"];
    EXPECT_EQ(board, level.board);
}

}  // namespace
