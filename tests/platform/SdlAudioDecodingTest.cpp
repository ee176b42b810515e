// The sound device opens and the assets decode on the audio's own thread; what the game asks of
// an asset before its turn must still be right. The audio's thread is held on one asset (its
// `beforeDecode` waits at a gate) so that the others are certainly not decoded yet.

#include "platform/sdl/SdlAudio.h"

#include "Environment.h"
#include "SoundFiles.h"
#include "TempFolder.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using platform::SdlAudio;

// A Vorbis stream whose header pages measure 1 s but which carries no sound to decode.
std::string undecodableOgg() {
    using testing_support::oggPage;
    return oggPage(7, 0, 0, testing_support::vorbisIdentification(44100, 2), 0x02) + oggPage(7, 1, 0, "comments") +
           oggPage(7, 2, 44100, "audio", 0x04);
}

// Holds the audio's thread as it comes to decode `held`, until opened (at the latest when the
// gate goes, before the audio does).
struct Gate {
    std::promise<void> open;
    std::shared_future<void> opened = open.get_future().share();
    std::atomic<bool> reached{false};
    std::atomic<int> decodes{0};
    bool released = false;

    std::function<void(const std::string&)> hold(const std::string& held) {
        return [this, held](const std::string& name) {
            ++decodes;
            if (name != held) return;
            reached = true;
            opened.wait();
        };
    }
    void release() {
        if (released) return;
        released = true;
        open.set_value();
    }
    ~Gate() { release(); }
};

class SdlAudioDecoding : public ::testing::Test {
protected:
    void SetUp() override {
        environment.setDefault("SDL_AUDIODRIVER", "dummy");
        audio = std::make_unique<SdlAudio>();
        if (audio->silent()) GTEST_SKIP() << "no sound device here: " << audio->deviceError;
        temp.write("first.wav", testing_support::pcmWav(44100, 2, 16, 44100));
        temp.write("long.wav", testing_support::pcmWav(22050, 1, 16, 22050 * 4));  // 4 s, resampled
        temp.write("short.wav", testing_support::pcmWav(44100, 2, 16, 4410));      // 100 ms
        temp.write("bad.ogg", undecodableOgg());
        audio->onEnd = [this](int handle) { ended.push_back(handle); };
        audio->onLoadFailed = [this](const std::string& name, const std::string& error) {
            failures.push_back(name + ": " + error);
        };
    }
    void TearDown() override {
        gate.release();
        audio.reset();
    }

    // Loads `names` (each from NAME.wav, or bad.ogg for "bad") with the audio's thread held on
    // the first of them, and waits until it is held there.
    void loadHeld(const std::vector<std::string>& names) {
        audio->beforeDecode = gate.hold(names.front());
        for (const std::string& name : names) {
            std::string error;
            const std::string file = name == "bad" ? "bad.ogg" : name + ".wav";
            ASSERT_TRUE(audio->load(name, temp.file(file), error)) << error;
        }
        const uint64_t until = SDL_GetTicks64() + 5000;
        while (!gate.reached && SDL_GetTicks64() < until) SDL_Delay(1);
        ASSERT_TRUE(gate.reached) << "the audio's thread never came to " << names.front();
    }
    void pollFor(size_t count, uint32_t maxMs = 6000) {
        const uint64_t until = SDL_GetTicks64() + maxMs;
        while (ended.size() < count && SDL_GetTicks64() < until) {
            audio->poll();
            SDL_Delay(5);
        }
    }

    testing_support::Environment environment;
    testing_support::TempFolder temp;
    std::unique_ptr<SdlAudio> audio;
    Gate gate;  // goes before the audio, opening the gate for its thread
    std::vector<int> ended;
    std::vector<std::string> failures;
};

TEST_F(SdlAudioDecoding, ASoundPlayedBeforeItsTurnPlaysFromWhereItWasAsked) {
    loadHeld({"first", "long", "short"});
    ASSERT_FALSE(audio->ready("long"));
    const uint64_t started = SDL_GetTicks64();
    const int h = audio->play("long", 3700);
    ASSERT_GE(h, 0);
    EXPECT_TRUE(audio->playing(h));
    EXPECT_GE(audio->position(h), 3700);
    EXPECT_LT(audio->position(h), 3900);
    // Decoded on the game's thread: the held asset did not have to come first.
    EXPECT_FALSE(audio->ready("first"));
    EXPECT_EQ(audio->length("long"), 4000);
    EXPECT_NEAR(audio->length("short"), 100, 1);
    pollFor(1);
    ASSERT_EQ(ended, std::vector<int>{h});
    // Only the last 300 ms were played, not the whole 4 s.
    const uint64_t took = SDL_GetTicks64() - started;
    EXPECT_GE(took, 200u);
    EXPECT_LT(took, 2500u);

    gate.release();
    const uint64_t until = SDL_GetTicks64() + 5000;
    while (!audio->ready("first") && SDL_GetTicks64() < until) SDL_Delay(2);
    EXPECT_TRUE(audio->ready("first"));
    EXPECT_EQ(audio->length("first"), 1000);
    EXPECT_EQ(gate.decodes, 1) << "the assets decoded by the game were decoded again";
}

TEST_F(SdlAudioDecoding, TheHeldAssetItselfIsWaitedFor) {
    loadHeld({"first", "short"});
    std::atomic<int32_t> length{-1};
    std::thread asker([&] { length = audio->length("first"); });
    SDL_Delay(50);
    EXPECT_EQ(length, -1) << "the length came before the asset was decoded";
    gate.release();
    asker.join();
    EXPECT_EQ(length, 1000);
}

TEST_F(SdlAudioDecoding, AFileThatMeasuresButDoesNotDecodeIsReportedOnce) {
    struct Case {
        const char* how;
        bool beforeItsTurn;  // asked for while the audio's thread is held, or decoded there
    };
    // Held first: the bad asset is decoded by the game's play. Then loaded again and left to
    // the audio's thread.
    for (const Case c : {Case{"asked for before its turn", true}, Case{"decoded by the audio's thread", false}}) {
        SCOPED_TRACE(c.how);
        failures.clear();
        std::string error;
        if (c.beforeItsTurn) {
            loadHeld({"first", "bad"});
        } else {
            ASSERT_TRUE(audio->load("bad", temp.file("bad.ogg"), error)) << error;
            const uint64_t until = SDL_GetTicks64() + 5000;
            while (!audio->ready("bad") && SDL_GetTicks64() < until) SDL_Delay(2);
        }
        EXPECT_EQ(audio->play("bad", 0), -1);
        EXPECT_EQ(audio->length("bad"), 0);
        EXPECT_TRUE(failures.empty()) << "reported outside poll";
        for (int i = 0; i < 3; ++i) {
            audio->poll();
            EXPECT_EQ(audio->play("bad", 0), -1);
        }
        ASSERT_EQ(failures.size(), 1u);
        EXPECT_EQ(failures[0].rfind("bad: ", 0), 0u) << failures[0];
        EXPECT_NE(failures[0].find(temp.file("bad.ogg")), std::string::npos) << failures[0];
        gate.release();
        // The audio's thread is idle again before the next case loads.
        EXPECT_EQ(audio->length("first"), 1000);
    }
}

TEST_F(SdlAudioDecoding, GoingAwayDropsWhatIsStillQueued) {
    for (int i = 0; i < 20; ++i) temp.write("q" + std::to_string(i) + ".wav", testing_support::pcmWav(22050, 1, 16, 22050));
    audio->beforeDecode = gate.hold("first");
    std::string error;
    ASSERT_TRUE(audio->load("first", temp.file("first.wav"), error)) << error;
    for (int i = 0; i < 20; ++i) {
        const std::string name = "q" + std::to_string(i);
        ASSERT_TRUE(audio->load(name, temp.file(name + ".wav"), error)) << error;
    }
    while (!gate.reached) SDL_Delay(1);
    std::thread closer([&] { audio.reset(); });
    SDL_Delay(200);
    gate.release();
    closer.join();
    // What was queued behind the held asset was dropped, not decoded on the way out.
    EXPECT_LT(gate.decodes, 21);
}

TEST(SdlAudioOpening, ASilentDeviceStillMeasuresWhatWasLoadedBeforeItFailed) {
    testing_support::Environment environment;
    environment.set("SDL_AUDIODRIVER", "no-such-driver");
    testing_support::TempFolder temp;
    temp.write("beep.wav", testing_support::pcmWav(44100, 2, 16, 44100 / 4));
    SdlAudio audio;
    std::string error;
    // Loaded at once, most likely before the audio's thread has found there is no device.
    ASSERT_TRUE(audio.load("beep", temp.file("beep.wav"), error)) << error;
    EXPECT_TRUE(audio.silent());
    EXPECT_FALSE(audio.deviceError.empty());
    EXPECT_TRUE(audio.ready("beep"));
    EXPECT_EQ(audio.length("beep"), 250);
    EXPECT_EQ(audio.play("beep", 0), -1);
    temp.write("missing-header.wav", "RIFF");
    EXPECT_FALSE(audio.load("broken", temp.file("missing-header.wav"), error));
    EXPECT_NE(error.find(temp.file("missing-header.wav")), std::string::npos) << error;
}

}  // namespace
