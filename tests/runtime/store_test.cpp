// The saved store and the encodings of a signed form.

#include <gtest/gtest.h>

#include <map>

#include "runtime/Digest.h"
#include "runtime/KeyValueStore.h"

namespace {

// Storage in memory that can be told to refuse writes.
struct MemoryStorage : platform::Storage {
    std::map<std::string, std::string> files;
    bool full = false;
    std::optional<std::string> read(const std::string& name) override {
        auto it = files.find(name);
        return it == files.end() ? std::nullopt : std::optional<std::string>(it->second);
    }
    bool write(const std::string& name, const std::string& bytes) override {
        if (full) return false;
        files[name] = bytes;
        return true;
    }
    std::string folder() override { return "/memory"; }
};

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

TEST(KeyValueStore, ARefusedFlushKeepsTheValuesInMemory) {
    MemoryStorage storage;
    rt::KeyValueStore store(storage, "mylocalsave");
    storage.full = true;
    store.set("level_ok", 1);
    EXPECT_FALSE(store.flush());
    EXPECT_EQ(store.getInt("level_ok"), 1);
    EXPECT_FALSE(store.problem.empty());
}

TEST(KeyValueStore, ADamagedFileIsSetAsideNotLost) {
    MemoryStorage storage;
    storage.files["mylocalsave.json"] = "{\"lv_scores\": [1, 2";
    rt::KeyValueStore store(storage, "mylocalsave");
    EXPECT_FALSE(store.has("lv_scores"));
    EXPECT_EQ(storage.files["mylocalsave.json.damaged"], "{\"lv_scores\": [1, 2");
    EXPECT_NE(store.problem.find("set aside"), std::string::npos);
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
    EXPECT_EQ(rt::base64("猫"), "54yr") << "text goes in as its UTF-8 bytes";
}

TEST(Digest, FormBodiesEncodeLikeABrowser) {
    EXPECT_EQ(rt::formEncode({{"ress", "MTIz+/=="}}), "ress=MTIz%2B%2F%3D%3D");
    EXPECT_EQ(rt::formEncode({{"a b", "x&y"}, {"n", "~*-._"}}), "a+b=x%26y&n=%7E*-._");
    EXPECT_EQ(rt::formEncode({{"name", "小猫"}}), "name=%E5%B0%8F%E7%8C%AB");
}

}  // namespace
