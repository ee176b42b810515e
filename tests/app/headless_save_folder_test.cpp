// A headless run without --save-dir saves into a fresh folder of its own, whatever TMPDIR is,
// and takes it away at its end; the folder of a run that was killed is swept by the next run.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "RunProgram.h"
#include "platform/TempFolder.h"

namespace {

std::string run(const std::string& env, int& status) {
    const std::string cmd = env + " " + CATHALL_BINARY + " --headless --assets " CATHALL_TEST_DATA
                            "/demo-assets --script - 2>&1 <<'EOF'\nwait 2\ndump\nEOF";
    return apptest::runCommand(cmd, status);
}

TEST(HeadlessSaveFolder, AnyTmpdirGivesARunThatEndsWellAndLeavesNothing) {
    testing_support::TempFolder temp;
    std::ofstream(temp.file("a-file")) << "not a folder";
    std::filesystem::create_directories(temp.file("tmp"));
    struct Case {
        const char* what;
        std::string tmpdir;
    };
    const Case cases[] = {
        {"a folder", temp.file("tmp")},
        {"a file", temp.file("a-file")},
        {"missing", temp.file("missing")},
    };
    for (auto& c : cases) {
        int status = -1;
        const std::string out = run("TMPDIR='" + c.tmpdir + "'", status);
        EXPECT_EQ(status, 0) << c.what << ":\n" << out;
        EXPECT_EQ(out.find("filesystem_error"), std::string::npos) << c.what << ":\n" << out;
        EXPECT_NE(out.find("\"frame\""), std::string::npos) << c.what << ":\n" << out;
    }
    // The run in the usable folder made its save folder there and removed it again.
    EXPECT_TRUE(std::filesystem::is_empty(temp.file("tmp")));
}

// The folders in `dir`, by name.
std::vector<std::string> folders(const std::string& dir) {
    std::vector<std::string> names;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
        names.push_back(it->path().filename().string());
    return names;
}

TEST(HeadlessSaveFolder, TheFolderOfAKilledRunIsSweptByTheNextRun) {
    testing_support::TempFolder temp;
    const std::string tmpdir = temp.file("tmp");
    std::filesystem::create_directories(tmpdir);
    // A folder named after a process that still runs (this test) stays whatever the sweep finds.
    const std::string running = "cathall-save-" + std::to_string(::getpid()) + "-running";
    std::filesystem::create_directories(tmpdir + "/" + running);

    // A run that waits for its script on a pipe that never ends, killed as a SIGKILL kills.
    int in[2];
    ASSERT_EQ(::pipe(in), 0);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(in[0], 0);
        ::close(in[0]);
        ::close(in[1]);
        if (int null = ::open("/dev/null", O_WRONLY); null >= 0) {
            ::dup2(null, 1);
            ::dup2(null, 2);
        }
        ::setenv("TMPDIR", tmpdir.c_str(), 1);
        ::execl(CATHALL_BINARY, CATHALL_BINARY, "--headless", "--assets", CATHALL_TEST_DATA "/demo-assets", "--script", "-",
                static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(in[0]);
    const std::string mine = "cathall-save-" + std::to_string(pid) + "-";
    bool made = false;
    for (int tries = 0; tries < 300 && !made; ++tries) {
        for (auto& name : folders(tmpdir)) made = made || name.rfind(mine, 0) == 0;
        if (!made) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ::kill(pid, SIGKILL);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    ::close(in[1]);
    ASSERT_TRUE(made) << "the run made no save folder in " << tmpdir;
    ASSERT_EQ(folders(tmpdir).size(), 2u) << "the killed run left its folder";

    int exit = -1;
    const std::string out = run("TMPDIR='" + tmpdir + "'", exit);
    EXPECT_EQ(exit, 0) << out;
    EXPECT_EQ(folders(tmpdir), std::vector<std::string>{running}) << "the next run swept the killed run's folder and took its own away";
}

}  // namespace
