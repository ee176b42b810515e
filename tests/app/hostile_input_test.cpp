// What the program does with input nobody meant to give it: a script that is a folder or a pipe,
// numbers that do not fit, sizes no memory holds, and files written to a disk that is full.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "RunProgram.h"
#include "platform/TempFolder.h"

namespace {

std::string demo() { return std::string("--headless --assets ") + CATHALL_TEST_DATA "/demo-assets "; }

std::string run(const std::string& args, int& status) {
    return apptest::runCommand("timeout 60 " + std::string(CATHALL_BINARY) + " " + args + " 2>&1 </dev/null", status);
}

TEST(HostileInput, ScriptsThatAreNoFileAreRefusedByName) {
    testing_support::TempFolder folder;
    ASSERT_EQ(::mkfifo(folder.file("pipe").c_str(), 0600), 0);
    std::filesystem::create_directory(folder.file("scripts"));
    struct Case {
        std::string script;
        const char* says;
    } cases[] = {
        {folder.file("scripts"), "it is a folder"},
        {folder.file("pipe"), "not a regular file"},  // would wait for a writer for ever
        {"/dev/zero", "not a regular file"},          // would be read for ever
        {folder.file("absent.txt"), "No such file"},
    };
    for (const auto& c : cases) {
        int status = -1;
        const std::string out = run(demo() + "--script '" + c.script + "'", status);
        EXPECT_EQ(status, 2) << c.script << "\n" << out;
        EXPECT_NE(out.find("cannot read the script " + c.script), std::string::npos) << out;
        EXPECT_NE(out.find(c.says), std::string::npos) << c.script << "\n" << out;
    }
}

TEST(HostileInput, NumbersThatDoNotFitAreErrorsNotWraps) {
    struct Case {
        const char* line;
        const char* says;
    } cases[] = {
        {"wait 4294967297", "error: wait takes a whole number from 0 to 2147483647"},
        {"waitms 99999999999999999999", "error: waitms takes a whole number"},
        {"tapxy 4294967296 10", "error: tapxy takes two whole numbers"},
        {"resize 4294967297 10", "error: resize takes a width and a height"},
    };
    for (const auto& c : cases) {
        int status = -1;
        const std::string out = apptest::runCommand(std::string("printf '%s\\ndump\\n' '") + c.line + "' | timeout 60 " +
                                                        CATHALL_BINARY + " " + demo() + "--script - 2>&1",
                                                    status);
        EXPECT_EQ(status, 0) << out;
        EXPECT_NE(out.find(c.says), std::string::npos) << c.line << "\n" << out;
    }
}

TEST(HostileInput, SurfacesLargerThanTheGameDrawsAreCappedAndSaid) {
    int status = -1;
    std::string out = apptest::runCommand("printf 'dump\\nresize 16384 16384\\ndump\\n' | timeout 60 " +
                                              std::string(CATHALL_BINARY) + " " + demo() + "--size 16384x9216 --script - 2>&1",
                                          status);
    EXPECT_EQ(status, 0) << out;
    EXPECT_NE(out.find("--size 16384x9216 is larger than the game draws; it uses 4096x2304"), std::string::npos) << out;
    EXPECT_NE(out.find("resize 16384 16384 is larger than the game draws; it uses 4096 4096"), std::string::npos) << out;
}

TEST(HostileInput, WritesToAFullDiskSaySoWithThePathAndTheReason) {
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
    struct Case {
        std::string args;
        int status;
        const char* says;
    } cases[] = {
        {"--preview room1_bg /dev/full --assets " CATHALL_TEST_DATA "/demo-assets", 2, "cannot write /dev/full: No space left on device"},
        {demo() + "--script - ", 0, "cannot write /dev/full: cannot write the screenshot /dev/full: No space left on device"},
        {demo() + "--taps /dev/full --script - ", 0, "cannot write the tap log /dev/full: No space left on device"},
    };
    for (const auto& c : cases) {
        int status = -1;
        const std::string out = apptest::runCommand(
            "printf 'tap cat\\nshot /dev/full\\ntap cat\\n' | timeout 60 " + std::string(CATHALL_BINARY) + " " + c.args + " 2>&1",
            status);
        EXPECT_EQ(status, c.status) << c.args << "\n" << out;
        EXPECT_NE(out.find(c.says), std::string::npos) << c.args << "\n" << out;
        const std::string said = c.says;
        EXPECT_EQ(out.find(said), out.rfind(said)) << "said once: " << out;
    }
    EXPECT_TRUE(std::filesystem::exists("/dev/full")) << "a failed screenshot never removes what stands at its path";
}

}  // namespace
