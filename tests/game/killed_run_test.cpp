// The game killed (SIGKILL) at random moments of the whole house played by the walkthrough,
// started again on the same save folder and continued from the title: the run it gives back is
// the one of the last step it had completed.
//
// The road is the walkthrough's own commands, recorded once as a script with a `dump` after
// every wait, so the killed game prints its state after each step as it plays. The run file is
// written at a tick, after the tap that changed the run and before the dump that follows the
// step's wait; so when the game dies, the complete dump lines it printed are the steps whose
// changes are on disk, and the step after the last of them may be on disk too (its tick ran,
// its line did not come out whole). Continuing must give the one or the other, and nothing in
// between: every step of the road changes the run at one tick at most. The one thing the
// continued game may add is a text lock opening by its own test, when the step left its dials on
// the code.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>

#include "../app/RunProgram.h"
#include "RunState.h"
#include "WalkedRoad.h"
#include "app/Headless.h"
#include "platform/TempFolder.h"
#include "rooms/LevelData.h"
#include "shell/MainGame.h"

namespace {

using gametest::runDifference;
using gametest::runOf;
using shell::MainGame;

#if defined(__SANITIZE_ADDRESS__)
constexpr int kRounds = 3;  // the sanitizers play the road several times slower
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr int kRounds = 3;
#else
constexpr int kRounds = 10;
#endif
#else
constexpr int kRounds = 10;
#endif

constexpr uint64_t kRoadSeed = 7;
// Between steps the run file is written again every 10 s of play for the clock's sake; a tick
// more or less either side.
constexpr int64_t kClockLossMs = 10000 + 2 * 34;

struct Step {
    nlohmann::json run;     // runOf the dump
    bool kept = false;      // the dump's `run`: a run file is there to continue
    int64_t elapsedMs = 0;  // the level's clock at the dump
};

struct Road {
    std::string script;
    std::vector<Step> steps;
};

// The whole house, every cat fed and out through the door, as the walkthrough plays it.
void recordRoad(Road& road) {
    gametest::walkRoad(gametest::Road::EveryCat, kRoadSeed, [&](const std::string& line, app::Headless& h) {
        road.script += line + "\n";
        if (line.rfind("wait", 0) != 0) return;
        road.script += "dump\n";
        const auto d = h.dump();
        road.steps.push_back({runOf(d), d["run"].get<bool>(),
                              static_cast<int64_t>(h.clock.nowMs() - d["startTime"].get<uint64_t>())});
    });
}

// The text locks test their dials by a timer of their own, every 500 ms from the panel's
// building: a panel standing again after the continue, its dials on the code, opens at the
// lock's first test, a moment the road never printed (it printed the tap that set the last dial,
// then the wait in which that test came). The run as those tests leave it: every text lock whose
// dials stand on its code, open. The kitchen's lock opens with the digits the run drew.
nlohmann::json withLocksTested(nlohmann::json run, const rooms::LevelData& level) {
    struct TextLock {
        const char* flag;
        const char* dial;
        const rooms::LevelData::Code* code;  // null: the digits drawn in `r22_p1`..`r22_p4`
    };
    const TextLock locks[] = {{"r21_op", "r21_p", &level.r21_pwd},
                              {"r262_op", "r262_p", &level.r262_pwd},
                              {"r367_op", "r367_p", &level.r367_pwd},
                              {"r22_op", "c_p", nullptr}};
    for (const TextLock& l : locks) {
        if (run[l.flag] != false) continue;
        bool onCode = true;
        for (size_t k = 0; k < 4; ++k) {
            const std::string n = std::to_string(k + 1);
            const nlohmann::json want = l.code ? nlohmann::json((*l.code)[k]) : run["r22_p" + n];
            onCode = onCode && run[l.dial + n] == want;
        }
        if (onCode) run[l.flag] = true;
    }
    return run;
}

// The game playing a script, its standard output read here; killed and reaped at the end
// whatever happens.
struct Game {
    pid_t pid = -1;
    int out = -1;
    std::string printed;

    Game(const std::string& script, const std::string& saveDir) {
        int fds[2];
        if (::pipe(fds) != 0) return;
        pid = ::fork();
        if (pid == 0) {
            ::dup2(fds[1], 1);
            ::close(fds[0]);
            ::close(fds[1]);
            if (int null = ::open("/dev/null", O_WRONLY); null >= 0) ::dup2(null, 2);
            const std::string seed = std::to_string(kRoadSeed);
            ::execl(CATHALL_BINARY, CATHALL_BINARY, "--headless", "--assets", CATHALL_ASSET_DIR, "--save-dir",
                    saveDir.c_str(), "--seed", seed.c_str(), "--script", script.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(fds[1]);
        out = fds[0];
    }
    ~Game() {
        kill();
        if (out >= 0) ::close(out);
    }
    void kill() {
        if (pid <= 0) return;
        ::kill(pid, SIGKILL);
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        pid = -1;
    }
    // Reads until `lines` whole lines have come, or the end. False at the end.
    bool readLines(size_t lines) {
        char buf[65536];
        while (completeLines() < lines) {
            const ssize_t n = ::read(out, buf, sizeof buf);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return false;
            printed.append(buf, static_cast<size_t>(n));
        }
        return true;
    }
    size_t completeLines() const { return static_cast<size_t>(std::count(printed.begin(), printed.end(), '\n')); }
    std::string line(size_t k) const {
        size_t at = 0;
        for (size_t i = 0; i < k; ++i) at = printed.find('\n', at) + 1;
        return printed.substr(at, printed.find('\n', at) - at);
    }
};

TEST(KeptRunKilled, AKilledGameContinuesFromTheLastStepItCompleted) {
    Road road;
    recordRoad(road);
    if (HasFatalFailure()) return;
    const size_t n = road.steps.size();
    ASSERT_GT(n, 100u);
    std::vector<std::string> problems;
    const auto level = rooms::LevelData::load(std::string(CATHALL_ASSET_DIR) + "/level.json", problems);
    ASSERT_EQ(problems, std::vector<std::string>{});
    testing_support::TempFolder scripts;
    const std::string script = scripts.file("road.txt");
    scripts.write("road.txt", road.script);

    std::mt19937 pick(20270102);
    int continued = 0;
    for (int round = 0; round < kRounds; ++round) {
        // Spread over the road: each round in its own stretch of it.
        const size_t after = (n * static_cast<size_t>(round) + pick() % n) / static_cast<size_t>(kRounds);
        const auto delay = std::chrono::microseconds(pick() % 8000);
        SCOPED_TRACE("round " + std::to_string(round) + ": killed " + std::to_string(delay.count()) +
                     " us after the game printed step " + std::to_string(after));
        testing_support::TempFolder save;
        size_t done = 0;
        {
            Game game(script, save.path);
            ASSERT_GT(game.pid, 0);
            game.readLines(after);
            std::this_thread::sleep_for(delay);
            game.kill();
            game.readLines(n + 1);  // what it printed before it died
            done = game.completeLines();
            ASSERT_LE(done, n);
            // The killed game played the recorded road, step for step.
            for (size_t k = 0; k < done; ++k) {
                const auto d = nlohmann::json::parse(game.line(k), nullptr, false);
                ASSERT_FALSE(d.is_discarded()) << "step " << k;
                ASSERT_EQ(runOf(d), road.steps[k].run) << "step " << k << " of the road went another way:\n"
                                                        << runDifference(road.steps[k].run, runOf(d));
            }
        }
        std::cout << "round " << round << ": killed " << delay.count() << " us after step " << after << " was printed; "
                  << done << " of " << n << " steps completed\n";

        // Started again, on another seed: what it continues comes from the kept run alone.
        int exit = 0;
        const std::string out = apptest::runCommand(
            "printf 'wait 20\\ndump\\ntap continuebtn\\nwait 30\\ndump\\n' | " + std::string(CATHALL_BINARY) +
                " --headless --seed 99 --assets " + CATHALL_ASSET_DIR + " --save-dir " + save.path + " --script - 2>/dev/null",
            exit);
        ASSERT_EQ(exit, 0);
        const auto second = out.rfind("\n{");
        ASSERT_NE(second, std::string::npos) << out;
        const auto title = nlohmann::json::parse(out.substr(0, second), nullptr, false);
        const auto now = nlohmann::json::parse(out.substr(second + 1), nullptr, false);
        ASSERT_FALSE(title.is_discarded() || now.is_discarded()) << out;
        EXPECT_EQ(title["frame"], MainGame::kTitle);
        EXPECT_FALSE(std::filesystem::exists(save.file("run.json.damaged"))) << "the kept run is whole";

        // The last step completed, or the one after it; either as the text locks' own tests
        // leave it.
        const Step none{};
        const Step& last = done > 0 ? road.steps[done - 1] : none;
        std::vector<const Step*> candidates = {&last};
        if (done < n) candidates.push_back(&road.steps[done]);
        std::string why;
        bool matched = false;
        for (const Step* c : candidates) {
            const char* which = c == &last ? "the last step completed" : "the step after it";
            if (title["run"] != c->kept) {
                why += std::string("as ") + which + ", the title offers to continue: " + title["run"].dump() + "\n";
                continue;
            }
            if (!c->kept) {
                if (now["frame"] != MainGame::kTitle) {
                    why += std::string("as ") + which + ", nothing was kept, yet the game left the title\n";
                    continue;
                }
                matched = true;
                break;
            }
            const auto got = runOf(now);
            if (got != c->run && got != withLocksTested(c->run, level)) {
                why += std::string("as ") + which + ":\n" + runDifference(c->run, got);
                continue;
            }
            matched = true;
            ++continued;
            // The clock: what it had run when the game was killed, less what the kill may lose,
            // plus the second the continued game has played.
            const int64_t used = now["usedTime"].get<int64_t>();
            const int64_t lowest = last.run["frame"] == MainGame::kLevel ? last.elapsedMs - kClockLossMs : 0;
            const int64_t highest = candidates.back()->elapsedMs + 1000 + 2 * 34;
            EXPECT_GE(used, lowest) << "the continued clock lost more than a kill can";
            EXPECT_LE(used, highest) << "the continued clock is ahead of the run";
            break;
        }
        EXPECT_TRUE(matched) << "continuing gave neither the last step completed (" << done
                             << ") nor the one after it:\n"
                             << why;
    }
    EXPECT_GT(continued, kRounds / 2) << "most kills fell in the middle of the run, with a run to continue";
}

}  // namespace
