#include "platform/FileStorage.h"

#include "TempFolder.h"
#include "runtime/KeyValueStore.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <cstring>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>

namespace {

using platform::FileStorage;
using testing_support::TempFolder;

// The files in a folder besides the storage's own lock.
std::vector<std::string> filesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().filename() != FileStorage::lockName) names.push_back(entry.path().filename().string());
    }
    // Directory iteration has no defined order, so the names are sorted to make the comparison
    // repeatable.
    std::sort(names.begin(), names.end());
    return names;
}

TEST(FileStorage, ReadsBackExactlyWhatWasWritten) {
    TempFolder temp;
    FileStorage storage(temp.path);
    // The explicit length of 11 keeps the bytes after the embedded NUL, where a plain C string
    // would end.
    const std::string binary("save\0data\xff\n", 11);
    ASSERT_TRUE(storage.write("save.json", binary));
    ASSERT_TRUE(storage.write("empty", ""));
    EXPECT_EQ(storage.read("save.json"), binary);
    // An empty file reads as an empty string, which differs from the nullopt of a missing one.
    EXPECT_EQ(storage.read("empty"), "");
    EXPECT_EQ(storage.folder(), temp.path);
}

TEST(FileStorage, ReplacingLeavesOnlyTheNewContents) {
    TempFolder temp;
    FileStorage storage(temp.path);
    // The longer text comes first, so overwriting in place without truncating would leave 9995 old
    // bytes behind "short".
    ASSERT_TRUE(storage.write("save.json", std::string(10000, 'x')));
    ASSERT_TRUE(storage.write("save.json", "short"));
    EXPECT_EQ(storage.read("save.json"), "short");
    // No temporary file is left beside it.
    EXPECT_EQ(filesIn(temp.path), std::vector<std::string>{"save.json"});
}

TEST(FileStorage, MissingFileReadsAsNothingAndSaysWhere) {
    TempFolder temp;
    FileStorage storage(temp.path);
    EXPECT_EQ(storage.read("never-written"), std::nullopt);
    EXPECT_NE(storage.lastError.find(temp.file("never-written")), std::string::npos) << storage.lastError;
}

TEST(FileStorage, CreatesItsFolder) {
    TempFolder temp;
    const std::string nested = temp.file("a/b/saves");
    FileStorage storage(nested);
    EXPECT_TRUE(std::filesystem::is_directory(nested));
    EXPECT_TRUE(storage.write("x", "1"));
    EXPECT_EQ(storage.read("x"), "1");
}

TEST(FileStorage, FolderThatCannotExistFailsWritesWithAReason) {
    TempFolder temp;
    temp.write("plainfile", "not a folder");
    FileStorage storage(temp.file("plainfile/saves"));
    // The constructor does not throw when the folder cannot be made; it leaves the reason here.
    // The text is cleared next so that the later check sees what write itself reported.
    EXPECT_FALSE(storage.lastError.empty());
    storage.lastError.clear();
    EXPECT_FALSE(storage.write("save.json", "{}"));
    EXPECT_NE(storage.lastError.find("plainfile/saves/save.json"), std::string::npos) << storage.lastError;
    EXPECT_EQ(storage.read("save.json"), std::nullopt);
}

TEST(FileStorage, RefusesNamesThatAreNotPlainFileNames) {
    TempFolder temp;
    // The storage sits one level down, so "../outside" names a file that really exists and a
    // wrongly accepted name would show up as a read or changed secret.
    const std::string folder = temp.file("saves");
    FileStorage storage(folder);
    temp.write("outside", "secret");
    // Backslashes are refused although POSIX allows them in file names. The last name has an
    // embedded NUL, at which a C call would cut it to "save"; its length is passed as 10 to keep
    // the rest.
    const std::string names[] = {"", ".", "..", "../outside", "sub/file", "/etc/passwd", "..\\outside",
                                 "a\\b", std::string("save\0.json", 10)};
    for (const std::string& name : names) {
        SCOPED_TRACE("name: " + name);
        EXPECT_FALSE(FileStorage::validName(name));
        EXPECT_EQ(storage.read(name), std::nullopt);
        EXPECT_FALSE(storage.write(name, "overwritten"));
        EXPECT_FALSE(storage.lastError.empty());
    }
    EXPECT_TRUE(filesIn(folder).empty());
    std::ifstream outside(temp.file("outside"));
    std::string contents;
    std::getline(outside, contents);
    EXPECT_EQ(contents, "secret");
    // Dots inside a name are fine.
    EXPECT_TRUE(FileStorage::validName("...save.json"));
}

TEST(FileStorage, TemporaryFileLeftByACrashDoesNotSpoilTheSave) {
    TempFolder temp;
    {
        // Scoped so that the lock is released before afterRestart opens the same folder; otherwise
        // that instance could not write.
        FileStorage storage(temp.path);
        ASSERT_TRUE(storage.write("save.json", "old"));
        // A crash after the temporary file was begun but before the rename.
        temp.write(FileStorage::tempName("save.json") + "a1B2c3", "half-writ");
        temp.write(".save.json.writing", "left by an older version");
        EXPECT_EQ(storage.read("save.json"), "old");
    }
    FileStorage afterRestart(temp.path);
    EXPECT_EQ(afterRestart.read("save.json"), "old");
    ASSERT_TRUE(afterRestart.write("save.json", "new"));
    EXPECT_EQ(afterRestart.read("save.json"), "new");
    // Both leftovers must be gone by now; the check does not care whether opening or writing
    // removed them.
    EXPECT_EQ(filesIn(temp.path), std::vector<std::string>{"save.json"});
}

TEST(FileStorage, NeverWritesThroughAPlantedLink) {
    TempFolder temp;
    temp.write("outside", "secret");
    const std::string folder = temp.file("saves");
    std::filesystem::create_directories(folder);
    // Links at every name the temporary file has ever had, and at the lock.
    for (const std::string& n : {FileStorage::tempName("save.json"), std::string(".save.json.writing")})
        std::filesystem::create_symlink(temp.file("outside"), folder + "/" + n);
    {
        // The save must succeed despite the links, so a name already taken by one may neither be
        // followed nor block the write.
        FileStorage storage(folder);
        ASSERT_TRUE(storage.write("save.json", "record"));
        EXPECT_EQ(storage.read("save.json"), "record");
    }
    std::filesystem::create_directories(temp.file("other"));
    std::filesystem::create_symlink(temp.file("outside"), temp.file("other/.lock"));
    FileStorage other(temp.file("other"));
    EXPECT_FALSE(other.write("save.json", "record")) << "a linked lock file is not followed";
    // Opening a link for writing could empty or replace its target, so the untouched text covers
    // both the temporary names and the lock.
    std::ifstream outside(temp.file("outside"));
    std::string contents;
    std::getline(outside, contents);
    EXPECT_EQ(contents, "secret");
}

TEST(FileStorage, OneCopyAtATimeWritesAFolder) {
    TempFolder temp;
    // Held by pointer so that the test can destroy it midway and release the lock.
    auto first = std::make_unique<FileStorage>(temp.path);
    ASSERT_TRUE(first->holdsFolder());
    ASSERT_TRUE(first->write("save.json", "first"));
    FileStorage second(temp.path);
    // Both instances live in the same process, so a lock owned by the process, such as a POSIX
    // fcntl record lock, would not keep the second one out.
    EXPECT_FALSE(second.holdsFolder());
    EXPECT_EQ(second.read("save.json"), "first") << "the second copy still reads";
    EXPECT_FALSE(second.write("save.json", "second"));
    EXPECT_FALSE(second.rename("save.json", "moved"));
    EXPECT_NE(second.lastError.find("in use by another copy"), std::string::npos) << second.lastError;
    EXPECT_NE(second.lastError.find(temp.path), std::string::npos) << second.lastError;
    EXPECT_EQ(first->read("save.json"), "first");
    first.reset();
    FileStorage third(temp.path);
    EXPECT_TRUE(third.write("save.json", "third")) << "the lock goes with its holder";
}

TEST(FileStorage, AFolderThatIsAFileIsReportedWithTheSystemsReason) {
    TempFolder temp;
    temp.write("saves", "a file where the folder should be");
    FileStorage storage(temp.file("saves"));
    EXPECT_FALSE(storage.exists("save.json"));
    EXPECT_FALSE(storage.write("save.json", "{}"));
    // A reference to the storage's own string, so another failing call before the checks would
    // change what they see.
    const std::string& e = storage.lastError;
    EXPECT_NE(e.find(temp.file("saves")), std::string::npos) << e;
    EXPECT_NE(e.find("Not a directory"), std::string::npos) << e;
    // The first and last match coincide only if the phrase occurs once.
    EXPECT_EQ(e.find("Not a directory"), e.rfind("Not a directory")) << "the reason is given once: " << e;
}

}  // namespace

namespace {

// A disk that stays full: every write past `bytes` fails with EFBIG, as a full disk fails with
// ENOSPC, for as long as the guard lives.
struct FileSizeLimit {
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &old);
        struct rlimit small = old;
        small.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &small);
        oldHandler = std::signal(SIGXFSZ, SIG_IGN);  // the write fails instead of the process
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, oldHandler);
    }
    struct rlimit old {};
    void (*oldHandler)(int) = nullptr;
};

}  // namespace

// A game that saves after every step would otherwise say "could not save" once a step, each
// time naming another temporary file.
TEST(FileStorage, ADiskThatStaysFullIsToldOnceWithTheTargetAndTheReason) {
    TempFolder temp;
    FileStorage storage(temp.path);
    rt::KeyValueStore store(storage, "mylocalsave");
    std::vector<std::string> told;
    {
        FileSizeLimit full(16);
        for (int step = 0; step < 26; ++step) {
            store.set("step", step);
            EXPECT_FALSE(store.flush());
            if (auto p = store.newProblem()) told.push_back(*p);
        }
    }
    ASSERT_EQ(told.size(), 1u) << told.back();
    EXPECT_NE(told[0].find(temp.file("mylocalsave.json")), std::string::npos) << told[0];
    EXPECT_NE(told[0].find(std::strerror(EFBIG)), std::string::npos) << told[0];
    EXPECT_EQ(told[0].find(".writing-"), std::string::npos) << "no temporary file named: " << told[0];
    EXPECT_EQ(filesIn(temp.path), std::vector<std::string>{}) << "no temporary file left behind";
    EXPECT_TRUE(store.flush()) << "room again: the next save goes through";
}
