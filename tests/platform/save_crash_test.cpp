// The saved game against a process killed in the middle of saving it: whenever the kill lands,
// the next start finds the old or the new record complete, never a mixture or nothing.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <thread>

#include "TempFolder.h"
#include "platform/FileStorage.h"
#include "runtime/KeyValueStore.h"

namespace {

// Each generation writes the same number into every entry, so a torn record shows as entries
// that disagree.
[[noreturn]] void keepSaving(const std::string& folder, int from) {
    platform::FileStorage storage(folder);
    rt::KeyValueStore store(storage, "mylocalsave");
    for (int n = from;; ++n) {
        store.set("lv_scores", nlohmann::json(std::vector<int>(11, n)));
        store.set("lv_usedtimes", nlohmann::json(std::vector<int>(11, n)));
        // Enough bytes that the write takes a while, so kills land inside it too.
        for (int k = 0; k < 200; ++k) store.set("trace" + std::to_string(k) + "_finds", n);
        store.flush();
    }
}

TEST(SavedGame, SurvivesAKillAtAnyPointOfASave) {
    testing_support::TempFolder scratch;
    const std::filesystem::path folder = scratch.path;
    std::mt19937 pick(12345);
    int last = -1, killsInsideAWrite = 0;
    for (int round = 0; round < 60; ++round) {
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) keepSaving(folder.string(), last + 1);
        std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(200, 6000)(pick)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        std::error_code ec;
        for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
            if (it->path().filename().string().starts_with(platform::FileStorage::tempName("mylocalsave.json"))) {
                ++killsInsideAWrite;
                break;
            }

        platform::FileStorage storage(folder.string());
        rt::KeyValueStore store(storage, "mylocalsave");
        ASSERT_TRUE(store.problem.empty()) << "round " << round << ": " << store.problem;
        auto scores = store.get("lv_scores");
        if (!scores) {
            ASSERT_EQ(last, -1) << "round " << round << ": a record that existed is gone";
            continue;
        }
        int n = (*scores)[0].get<int>();
        for (auto& v : *scores) ASSERT_EQ(v.get<int>(), n) << "round " << round;
        auto times = store.get("lv_usedtimes");
        ASSERT_TRUE(times) << "round " << round;
        for (auto& v : *times) ASSERT_EQ(v.get<int>(), n) << "round " << round;
        for (int k = 0; k < 200; ++k) ASSERT_EQ(store.getInt("trace" + std::to_string(k) + "_finds"), n) << "round " << round;
        ASSERT_GE(n, last) << "round " << round << ": an older record came back";
        last = n;
    }
    EXPECT_GT(killsInsideAWrite, 0) << "no kill landed inside a write; the test proves little";
}

}  // namespace
