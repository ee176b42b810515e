// The saved store and the encodings of a signed form.

#include <gtest/gtest.h>

#include <map>

#include "runtime/Digest.h"
#include "runtime/KeyValueStore.h"

namespace {

// Storage in memory that can be told to refuse writes, reads or renames.
struct MemoryStorage : platform::Storage {
    std::map<std::string, std::string> files;
    bool full = false, unreadable = false, stuck = false;
    std::optional<std::string> read(const std::string& name, uint64_t maxBytes) override {
        auto it = files.find(name);
        if (unreadable || it == files.end() || it->second.size() > maxBytes) return std::nullopt;
        return it->second;
    }
    bool exists(const std::string& name) override { return files.contains(name); }
    bool write(const std::string& name, const std::string& bytes) override {
        if (full) return false;
        files[name] = bytes;
        return true;
    }
    bool rename(const std::string& from, const std::string& to) override {
        if (stuck || !files.contains(from) || files.contains(to)) return false;
        files[to] = files[from];
        files.erase(from);
        return true;
    }
    std::string folder() override { return "/memory"; }
};

// A list entry can be set only where one exists: index 3 of a three-entry list is refused and does
// not grow it, and a missing key is not created. Leaving the scope destroys the store without
// saving what was set after the flush.
TEST(KeyValueStore, ValuesSurviveAFlushAndAReopen) {
    MemoryStorage storage;
    {
        rt::KeyValueStore store(storage, "mylocalsave");
        EXPECT_FALSE(store.get("lv_scores")) << "absent, not 0 or an empty list";
        store.set("lv_scores", nlohmann::json::array({0, 0, 0}));
        EXPECT_TRUE(store.setListEntry("lv_scores", 1, -26060));
        EXPECT_FALSE(store.setListEntry("lv_scores", 3, 5));
        EXPECT_FALSE(store.setListEntry("missing", 0, 5));
        store.set("fish_i", 4);
        EXPECT_TRUE(store.flush());
        store.set("unflushed", 1);
    }
    rt::KeyValueStore again(storage, "mylocalsave");
    EXPECT_EQ(again.get("lv_scores"), nlohmann::json::array({0, -26060, 0}));
    EXPECT_EQ(again.getInt("fish_i"), 4);
    EXPECT_FALSE(again.has("unflushed")) << "nothing reaches storage without a flush";
    EXPECT_TRUE(again.problem.empty());
}

// The refusal shows in the result and in `problem`, while the value stays readable, so a later
// flush could still save it.
TEST(KeyValueStore, ARefusedFlushKeepsTheValuesInMemory) {
    MemoryStorage storage;
    rt::KeyValueStore store(storage, "mylocalsave");
    storage.full = true;
    store.set("level_ok", 1);
    EXPECT_FALSE(store.flush());
    EXPECT_EQ(store.getInt("level_ok"), 1);
    EXPECT_FALSE(store.problem.empty());
}

// A file is taken whole or not at all: one wrong value, such as the 1.5 beside a valid 0, leaves
// the store empty. The bytes are kept under another name, and the store goes on working under its
// own.
TEST(KeyValueStore, AnUnusableFileIsMovedAsideNeverLost) {
    struct Case {
        const char* what;
        std::string bytes;
        bool unreadable;
    };
    // The depth counts both objects: two of them and 7 lists make 9. The oversized file holds 2 <<
    // 20, or 2,097,152, digits. The unreadable row has valid contents, so it is the failed read
    // alone that condemns it.
    const Case cases[] = {
        {"cut short", "{\"format\": 1, \"values\": {\"lv_scores\": [1, 2", false},
        {"not an object", "[1, 2, 3]", false},
        {"values missing", "{\"format\": 1}", false},
        {"from a newer game", "{\"format\": 99, \"values\": {\"lv_scores\": [1]}}", false},
        {"unreadable", "{\"format\": 1, \"values\": {}}", true},
        // A hostile or broken file: nested past any stack, far too large, or holding what a
        // store never holds.
        {"nested 100,000 deep", "{\"format\":1,\"values\":{\"x\":" + std::string(100000, '[') + std::string(100000, ']') + "}}", false},
        {"nested 9 deep", "{\"format\":1,\"values\":{\"x\":" + std::string(7, '[') + std::string(7, ']') + "}}", false},
        {"larger than any store", "{\"format\":1,\"values\":{\"x\":[" + std::string(2 << 20, '1') + "]}}", false},
        {"a text", "{\"format\":1,\"values\":{\"lv_scores\":\"abc\"}}", false},
        {"a fraction", "{\"format\":1,\"values\":{\"lv_scores\":[0, 1.5]}}", false},
        {"a list of lists", "{\"format\":1,\"values\":{\"lv_scores\":[[0]]}}", false},
        {"an object", "{\"format\":1,\"values\":{\"fish_i\":{}}}", false},
        {"a truth value, first layout", "{\"level_ok\": true}", false},
    };
    for (auto& c : cases) {
        MemoryStorage storage;
        storage.files["mylocalsave.json"] = c.bytes;
        // The first name for a damaged file is already taken, so the new one must get the suffix
        // -2 and leave the earlier file as it was.
        storage.files["mylocalsave.json.damaged"] = "an earlier damaged save";
        // The flag is set only while the store is constructed, which is when it loads the file.
        // Moving the file still works, because renaming does not depend on reading.
        storage.unreadable = c.unreadable;
        rt::KeyValueStore store(storage, "mylocalsave");
        storage.unreadable = false;
        EXPECT_TRUE(store.values().empty()) << c.what;
        EXPECT_FALSE(storage.files.contains("mylocalsave.json")) << c.what;
        EXPECT_EQ(storage.files["mylocalsave.json.damaged-2"], c.bytes) << c.what;
        EXPECT_EQ(storage.files["mylocalsave.json.damaged"], "an earlier damaged save") << c.what;
        EXPECT_NE(store.problem.find("moved aside"), std::string::npos) << c.what;
        store.set("level_ok", 1);
        EXPECT_TRUE(store.flush()) << c.what << ": the game saves afresh";
    }
}

// The last number is 2 to the 53rd plus 1, which a double cannot hold: it would come back ending
// in 992. Integers must therefore stay integers through loading and saving. The flush writes even
// though nothing was set, and drops the spaces and the line break.
TEST(KeyValueStore, WritesCompactlyAndReadsBackItsOwnDeepestLayout) {
    MemoryStorage storage;
    storage.files["mylocalsave.json"] = "{\"format\": 1,\n \"values\": {\"lv_scores\": [0, -3, 9007199254740993]}}";
    rt::KeyValueStore store(storage, "mylocalsave");
    EXPECT_TRUE(store.problem.empty()) << store.problem;
    ASSERT_TRUE(store.flush());
    EXPECT_EQ(storage.files["mylocalsave.json"],
              "{\"format\":1,\"values\":{\"lv_scores\":[0,-3,9007199254740993]}}");
}

// `newProblem` is false for a fresh store, true after the first refusal, and false again when the
// next flush fails in the same way. A caller can thus ask after every flush without repeating a
// message.
TEST(KeyValueStore, ARepeatedProblemIsToldOnce) {
    MemoryStorage storage;
    rt::KeyValueStore store(storage, "mylocalsave");
    EXPECT_FALSE(store.newProblem());
    storage.full = true;
    EXPECT_FALSE(store.flush());
    EXPECT_TRUE(store.newProblem());
    EXPECT_FALSE(store.flush());
    EXPECT_FALSE(store.newProblem()) << "the same trouble again is not news";
}

// Writing would succeed here, as `full` is not set. The flush must refuse all the same, because
// the unusable file still holds the name and saving would destroy it. The value remains in memory.
TEST(KeyValueStore, AFileThatCannotBeMovedIsNeverOverwritten) {
    MemoryStorage storage;
    storage.files["mylocalsave.json"] = "garbage";
    storage.stuck = true;
    rt::KeyValueStore store(storage, "mylocalsave");
    store.set("level_ok", 1);
    EXPECT_FALSE(store.flush());
    EXPECT_EQ(storage.files["mylocalsave.json"], "garbage");
    EXPECT_EQ(store.getInt("level_ok"), 1);
}

// In the first layout the keys stand directly in the outer object, with no `format` beside them.
// Such a file loads without being moved aside, and the next flush writes it in the current layout,
// with the values one level down.
TEST(KeyValueStore, ReadsTheFormatVersionAndTheFirstReleasesLayout) {
    MemoryStorage storage;
    storage.files["mylocalsave.json"] = "{\"lv_scores\": [0, 5]}";
    rt::KeyValueStore old(storage, "mylocalsave");
    EXPECT_EQ(old.get("lv_scores"), nlohmann::json::array({0, 5}));
    ASSERT_TRUE(old.flush());
    auto written = nlohmann::json::parse(storage.files["mylocalsave.json"]);
    EXPECT_EQ(written["format"], rt::KeyValueStore::kFormat);
    EXPECT_EQ(written["values"]["lv_scores"], nlohmann::json::array({0, 5}));
}

// The RFC 1321 and RFC 4648 test vectors ("foob" checked against md5sum).
TEST(Digest, KnownAnswers) {
    struct Case {
        const char* in;
        const char* md5;
        const char* b64;
    };
    const Case cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e", ""},
        {"a", "0cc175b9c0f1b6a831c399e269772661", "YQ=="},
        {"abc", "900150983cd24fb0d6963f7d28e17f72", "YWJj"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0", "bWVzc2FnZSBkaWdlc3Q="},
        {"foob", "d0871a2b53c62de5e046fede42f3f7ab", "Zm9vYg=="},
    };
    for (auto& c : cases) {
        EXPECT_EQ(rt::md5Hex(c.in), c.md5) << c.in;
        EXPECT_EQ(rt::base64(c.in), c.b64) << c.in;
    }
    // The character is the three bytes E7 8C AB, which make exactly four base64 characters.
    EXPECT_EQ(rt::base64("猫"), "54yr") << "text goes in as its UTF-8 bytes";
}

// A space becomes `+`, so a real `+`, common in base64, has to be sent as %2B or it would be read
// back as a space. `*`, `-`, `.` and `_` stay as they are, but `~` is escaped, unlike in plain URL
// encoding. Pairs keep their order, and text is escaped byte by byte from its UTF-8 form.
TEST(Digest, FormBodiesEncodeLikeABrowser) {
    EXPECT_EQ(rt::formEncode({{"ress", "MTIz+/=="}}), "ress=MTIz%2B%2F%3D%3D");
    EXPECT_EQ(rt::formEncode({{"a b", "x&y"}, {"n", "~*-._"}}), "a+b=x%26y&n=%7E*-._");
    EXPECT_EQ(rt::formEncode({{"name", "小猫"}}), "name=%E5%B0%8F%E7%8C%AB");
}

}  // namespace
