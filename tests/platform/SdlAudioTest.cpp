/*
 * Checks the SDL mixer as sounds really run, so the tests use a short and a long sound,
 * tolerances, and polling with a time limit instead of exact moments. Play returns a handle, poll
 * reports it through `onEnd` once the sound has run out, and stop withdraws that notice. Channels
 * are limited and get reused, so a late signal from an old sound must not be credited to a new
 * one.
 */
#include "platform/sdl/SdlAudio.h"

#include "Environment.h"
#include "SoundFiles.h"
#include "TempFolder.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

using platform::SdlAudio;

// The mixer on SDL's dummy sound driver (unless the caller chose one), which plays in real time
// into nothing.
class SdlAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Has to come before the audio is built, because SDL reads this variable when it opens the
        // sound driver.
        environment.setDefault("SDL_AUDIODRIVER", "dummy");
        audio = std::make_unique<SdlAudio>();
        // Skipping returns from SetUp at once and the test body does not run, so the tests can
        // rely on a working device.
        if (audio->silent()) GTEST_SKIP() << "no sound device here: " << audio->deviceError;
        temp.write("short.wav", testing_support::pcmWav(22050, 1, 16, 22050 / 10));  // 100 ms
        temp.write("long.wav", testing_support::pcmWav(44100, 2, 16, 44100 * 4));    // 4 s
        std::string error;
        ASSERT_TRUE(audio->load("short", temp.file("short.wav"), error)) << error;
        ASSERT_TRUE(audio->load("long", temp.file("long.wav"), error)) << error;
        audio->onEnd = [this](int handle) { ended.push_back(handle); };
    }

    // Polls like a game loop until `count` notices are in or a few seconds have passed.
    void pollFor(size_t count, uint32_t maxMs = 6000) {
        // The limit turns a missing notice into a failed expectation in the caller instead of an
        // endless loop.
        const uint64_t until = SDL_GetTicks64() + maxMs;
        while (ended.size() < count && SDL_GetTicks64() < until) {
            audio->poll();
            SDL_Delay(5);
        }
    }

    testing_support::Environment environment;
    testing_support::TempFolder temp;
    std::unique_ptr<SdlAudio> audio;
    std::vector<int> ended;
};

TEST_F(SdlAudioTest, DecodedLengthMatchesTheFile) {
    // The short sound is resampled to the device rate; its length stays the same.
    EXPECT_NEAR(audio->length("short"), 100, 1);
    // 176400 frames at 44100 a second are exactly 4000 ms. The short sound is allowed 1 ms because
    // resampling may not give a whole number of frames.
    EXPECT_EQ(audio->length("long"), 4000);
    EXPECT_EQ(audio->length("unknown"), 0);
}

TEST_F(SdlAudioTest, SoundEndsWithOneNoticeOnTheGameThread) {
    const int h = audio->play("short", 0);
    ASSERT_GE(h, 0);
    EXPECT_TRUE(audio->playing(h));
    pollFor(1);
    EXPECT_EQ(ended, std::vector<int>{h});
    EXPECT_FALSE(audio->playing(h));
    // Asks for a second notice that must not come, so this polls for the full 200 ms to catch a
    // duplicate.
    pollFor(2, 200);
    EXPECT_EQ(ended.size(), 1u);
}

TEST_F(SdlAudioTest, StartingNearTheEndFinishesFirst) {
    const int whole = audio->play("long", 0);
    // Only 200 ms of the 4 s are left, so this one ends long before the whole sound, though it was
    // started later.
    const int tail = audio->play("long", 3800);
    ASSERT_GE(whole, 0);
    ASSERT_GE(tail, 0);
    EXPECT_GE(audio->position(tail), 3800);
    pollFor(1);
    EXPECT_EQ(ended, std::vector<int>{tail});
    EXPECT_TRUE(audio->playing(whole));
    audio->stop(whole);
}

TEST_F(SdlAudioTest, StopGivesNoNotice) {
    const int h = audio->play("long", 0);
    const int other = audio->play("short", 0);
    ASSERT_GE(h, 0);
    audio->stop(h);
    EXPECT_FALSE(audio->playing(h));
    pollFor(1);
    // After the short sound's notice, 300 ms more of polling give a wrong notice for the stopped
    // sound time to appear.
    pollFor(2, 300);
    EXPECT_EQ(ended, std::vector<int>{other});
}

TEST_F(SdlAudioTest, StartingPastTheEndEndsAtTheNextPoll) {
    const int h = audio->play("short", 100000);
    ASSERT_GE(h, 0);
    // Even with nothing left to play, the notice waits for poll and is not given inside play.
    EXPECT_TRUE(ended.empty());
    audio->poll();
    EXPECT_EQ(ended, std::vector<int>{h});
}

TEST_F(SdlAudioTest, ChannelsRunOutAndComeBack) {
    std::vector<int> handles;
    // Fills each channel with a sound long enough to keep it busy for the rest of the test.
    for (int i = 0; i < SdlAudio::kChannels; ++i) handles.push_back(audio->play("long", 0));
    EXPECT_EQ(std::count(handles.begin(), handles.end(), -1), 0);
    EXPECT_EQ(audio->play("long", 0), -1);
    // This frees the only channel, so the next play has to reuse it.
    audio->stop(handles[3]);
    const int again = audio->play("short", 0);
    ASSERT_GE(again, 0);
    audio->poll();
    EXPECT_TRUE(ended.empty()) << "the stopped sound's halt was taken for the new one's end";
    EXPECT_TRUE(audio->playing(again));
    pollFor(1);
    // The stop on the reused channel must not be taken for the new sound's end, or the other way.
    EXPECT_EQ(ended, std::vector<int>{again});
    // The list still holds the handle stopped above, so stop is also called on a sound that is
    // already over.
    for (int h : handles) audio->stop(h);
}

TEST_F(SdlAudioTest, UnknownAssetsAndBadFiles) {
    EXPECT_EQ(audio->play("nothing", 0), -1);
    // The RIFF and WAVE marks are there but no valid chunks follow, so the loader must look past
    // the marks.
    temp.write("bad.wav", "RIFF....WAVEjunk");
    std::string error;
    EXPECT_FALSE(audio->load("bad", temp.file("bad.wav"), error));
    EXPECT_NE(error.find(temp.file("bad.wav")), std::string::npos) << error;
}

TEST(SdlAudioSilent, CarriesOnWithoutADevice) {
    testing_support::Environment environment;
    // A driver name SDL does not know makes opening fail even on a machine that has sound.
    environment.set("SDL_AUDIODRIVER", "no-such-driver");
    testing_support::TempFolder temp;
    temp.write("beep.wav", testing_support::pcmWav(44100, 2, 16, 44100 / 2));
    {
        SdlAudio audio;
        EXPECT_TRUE(audio.silent());
        EXPECT_FALSE(audio.deviceError.empty());
        std::string error;
        EXPECT_TRUE(audio.load("beep", temp.file("beep.wav"), error)) << error;
        // Length comes from the file, 22050 frames or 500 ms, so it is right without a device,
        // while play returns -1.
        EXPECT_EQ(audio.length("beep"), 500);
        EXPECT_EQ(audio.play("beep", 0), -1);
        audio.poll();
    }
}

}  // namespace
