#include "platform/FileStorage.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace {

using platform::FileStorage;
using testing_support::TempFolder;

std::vector<std::string> filesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

TEST(FileStorage, ReadsBackExactlyWhatWasWritten) {
    TempFolder temp;
    FileStorage storage(temp.path);
    const std::string binary("save\0data\xff\n", 11);
    ASSERT_TRUE(storage.write("save.json", binary));
    ASSERT_TRUE(storage.write("empty", ""));
    EXPECT_EQ(storage.read("save.json"), binary);
    EXPECT_EQ(storage.read("empty"), "");
    EXPECT_EQ(storage.folder(), temp.path);
}

TEST(FileStorage, ReplacingLeavesOnlyTheNewContents) {
    TempFolder temp;
    FileStorage storage(temp.path);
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
    EXPECT_FALSE(storage.lastError.empty());
    storage.lastError.clear();
    EXPECT_FALSE(storage.write("save.json", "{}"));
    EXPECT_NE(storage.lastError.find("plainfile/saves/save.json"), std::string::npos) << storage.lastError;
    EXPECT_EQ(storage.read("save.json"), std::nullopt);
}

TEST(FileStorage, RefusesNamesThatAreNotPlainFileNames) {
    TempFolder temp;
    const std::string folder = temp.file("saves");
    FileStorage storage(folder);
    temp.write("outside", "secret");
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
    FileStorage storage(temp.path);
    ASSERT_TRUE(storage.write("save.json", "old"));
    // A crash after the temporary file was begun but before the rename.
    temp.write(FileStorage::tempName("save.json"), "half-writ");
    EXPECT_EQ(storage.read("save.json"), "old");

    FileStorage afterRestart(temp.path);
    EXPECT_EQ(afterRestart.read("save.json"), "old");
    ASSERT_TRUE(afterRestart.write("save.json", "new"));
    EXPECT_EQ(afterRestart.read("save.json"), "new");
    EXPECT_EQ(filesIn(temp.path), std::vector<std::string>{"save.json"});
}

}  // namespace
