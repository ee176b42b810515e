// The folders a process makes under the temporary folder are named after it, so that those a
// killed process left are swept by the next one, and never those of a process still running.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>

#include "TempFolder.h"
#include "platform/OwnedTempFolder.h"

namespace {

namespace fs = std::filesystem;

// The PID of a process that has ended and been reaped.
pid_t endedProcess() {
    const pid_t pid = ::fork();
    if (pid == 0) ::_exit(0);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return pid;
}

// A process that has ended but that its parent has not reaped yet, reaped with the test.
struct Zombie {
    pid_t pid = ::fork();
    Zombie() {
        if (pid == 0) ::_exit(0);
        // Ended once waitid sees it, without reaping it.
        siginfo_t info{};
        while (::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOWAIT) < 0 && errno == EINTR) {
        }
    }
    ~Zombie() {
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }
};

TEST(OwnedTempFolder, ASweepTakesTheFoldersOfEndedOwnersOnly) {
    testing_support::TempFolder base, outside;
    const std::string gone = std::to_string(endedProcess());
    Zombie unreaped;
    const std::string killed = std::to_string(unreaped.pid);
    const std::string running = std::to_string(::getppid());
    std::ofstream(outside.file("keep")) << "not the sweep's";
    struct Case {
        const char* what;
        std::string name;
        enum { Folder, File, Link } kind;
        bool swept;
    };
    const Case cases[] = {
        {"a folder of an ended process", "left-" + gone + "-a1b2c3", Case::Folder, true},
        {"a folder of an ended process its parent has not reaped", "left-" + killed + "-a1b2c3", Case::Folder, true},
        {"a folder of a running process", "left-" + running + "-a1b2c3", Case::Folder, false},
        {"a file of an ended process", "left-" + gone + "-file", Case::File, false},
        {"a link of an ended process to a folder elsewhere", "left-" + gone + "-link", Case::Link, false},
        {"another prefix", "other-" + gone + "-a1b2c3", Case::Folder, false},
        {"a prefix that only starts alike", "left-over-" + gone + "-a1b2c3", Case::Folder, false},
        {"no PID", "left--a1b2c3", Case::Folder, false},
        {"a PID not ended by a dash", "left-" + gone, Case::Folder, false},
        {"digits and letters", "left-" + gone + "x-a1b2c3", Case::Folder, false},
    };
    for (const Case& c : cases) {
        const fs::path p = fs::path(base.path) / c.name;
        if (c.kind == Case::Folder) {
            fs::create_directories(p / "inside");
            std::ofstream(p / "inside" / "save.json") << "{}";
        } else if (c.kind == Case::File) {
            std::ofstream(p) << "x";
        } else {
            fs::create_directory_symlink(outside.path, p);
        }
    }
    EXPECT_EQ(platform::sweepLeftBehind(base.path, "left"), 2);
    for (const Case& c : cases)
        EXPECT_EQ(fs::exists(fs::symlink_status(fs::path(base.path) / c.name)), !c.swept) << c.what;
    EXPECT_TRUE(fs::exists(outside.file("keep"))) << "a link is followed nowhere";
}

TEST(OwnedTempFolder, AFolderIsNamedAfterItsOwnerAndGoesWithIt) {
    std::string path;
    {
        platform::OwnedTempFolder f("cathall-owned");
        ASSERT_FALSE(f.path.empty()) << f.why;
        path = f.path;
        EXPECT_EQ(fs::path(path).filename().string().rfind(platform::ownedName("cathall-owned"), 0), 0u) << path;
        EXPECT_EQ(platform::sweepLeftBehind(fs::path(path).parent_path(), "cathall-owned"), 0) << "its owner runs";
        std::ofstream(f.path + "/x") << "x";
    }
    EXPECT_FALSE(fs::exists(path));
}

}  // namespace
