// A headless run without --save-dir saves into a fresh folder of its own, whatever TMPDIR is,
// and takes it away at its end.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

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

}  // namespace
