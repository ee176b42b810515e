/*
 * Pins down how a sound instance behaves when time is a number the test sets: position and playing
 * state follow the clock at once, while end notices wait for poll. A test plays bgm1, moves the
 * clock, polls, and compares the handles gathered in `ended` with those play returned. Stopping an
 * instance, even after its end, withdraws a notice not yet given. Only the test moves the clock,
 * so the expected values are exact milliseconds.
 */
#include "platform/headless/HeadlessAudio.h"
#include "platform/headless/HeadlessClock.h"

#include "SoundFiles.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

namespace {

using platform::HeadlessAudio;
using platform::HeadlessClock;
using platform::PlayedSound;

// A one-second sound loaded from a real WAV file, on a clock the test moves.
class HeadlessAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        // 44100 frames at 44100 frames a second give the 1000 ms that the tests below count on.
        temp.write("bgm1.wav", testing_support::pcmWav(44100, 2, 16, 44100));
        std::string error;
        ASSERT_TRUE(audio.load("bgm1", temp.file("bgm1.wav"), error)) << error;
        audio.onEnd = [this](int handle) { ended.push_back(handle); };
    }

    testing_support::TempFolder temp;
    HeadlessClock clock;
    // Must stay below `clock`: members are built in declaration order, and this one is built from
    // it.
    HeadlessAudio audio{clock};
    std::vector<int> ended;
};

TEST_F(HeadlessAudioTest, KnowsTheLengthOfTheFile) {
    EXPECT_EQ(audio.length("bgm1"), 1000);
    EXPECT_EQ(audio.length("unknown"), 0);
}

TEST_F(HeadlessAudioTest, InstanceRunsOnTheClockAndEndsOnce) {
    clock.advance(50);
    const int h = audio.play("bgm1", 0);
    ASSERT_GE(h, 0);
    // Started at 50, the instance ends at 1050; at 1049 it has one millisecond left, so even a
    // poll gives no notice.
    clock.advance(999);
    audio.poll();
    EXPECT_TRUE(audio.playing(h));
    EXPECT_EQ(audio.position(h), 999);
    EXPECT_TRUE(ended.empty());

    clock.advance(1);
    EXPECT_FALSE(audio.playing(h));
    EXPECT_EQ(audio.position(h), 1000);
    EXPECT_TRUE(ended.empty()) << "notices come only from poll";
    audio.poll();
    audio.poll();
    EXPECT_EQ(ended, std::vector<int>{h});
}

TEST_F(HeadlessAudioTest, StartingPartWayEndsSoonerAndCountsFromTheStart) {
    clock.set(100);
    // With 400 ms skipped, 600 remain, so an instance started at 100 ends at 700. At 300 its
    // position is 400 + 200 = 600.
    const int h = audio.play("bgm1", 400);
    clock.advance(200);
    EXPECT_EQ(audio.position(h), 600);
    clock.set(699);
    audio.poll();
    EXPECT_TRUE(ended.empty());
    clock.set(700);
    audio.poll();
    EXPECT_EQ(ended, std::vector<int>{h});
}

TEST_F(HeadlessAudioTest, StartingAtOrPastTheEndEndsAtTheNextPoll) {
    const int atEnd = audio.play("bgm1", 1000);
    const int past = audio.play("bgm1", 5000);
    ASSERT_GE(atEnd, 0);
    ASSERT_GE(past, 0);
    // The position is held at the length of the sound, not at the 5000 asked for.
    EXPECT_EQ(audio.position(past), 1000);
    audio.poll();
    EXPECT_EQ(ended, (std::vector<int>{atEnd, past}));
}

TEST_F(HeadlessAudioTest, NoticesComeInTheOrderTheInstancesEnded) {
    const int whole = audio.play("bgm1", 0);    // ends at 1000
    const int tail = audio.play("bgm1", 800);   // ends at 200
    const int tailToo = audio.play("bgm1", 800);  // also at 200, played later
    audio.add("click", 50);
    const int click = audio.play("click", 0);  // ends at 50
    // One jump passes all the ends, so a single poll must sort the notices by end time (50, 200,
    // 200, 1000) and break the tie by order of play.
    clock.advance(5000);
    audio.poll();
    EXPECT_EQ(ended, (std::vector<int>{click, tail, tailToo, whole}));
}

TEST_F(HeadlessAudioTest, StoppedInstanceGetsNoNotice) {
    const int stopped = audio.play("bgm1", 0);
    const int kept = audio.play("bgm1", 0);
    clock.advance(500);
    audio.stop(stopped);
    EXPECT_FALSE(audio.playing(stopped));
    EXPECT_TRUE(audio.playing(kept));
    clock.advance(1000);
    audio.poll();
    EXPECT_EQ(ended, std::vector<int>{kept});
}

TEST_F(HeadlessAudioTest, StopAfterTheEndButBeforeThePollStillSilencesTheNotice) {
    const int h = audio.play("bgm1", 0);
    clock.advance(2000);
    audio.stop(h);
    audio.poll();
    EXPECT_TRUE(ended.empty());
}

TEST_F(HeadlessAudioTest, HandlerMayPlayAndStopDuringNotices) {
    const int first = audio.play("bgm1", 900);   // ends at 100
    const int second = audio.play("bgm1", 800);  // ends at 200
    int replay = -1;
    audio.onEnd = [&](int handle) {
        ended.push_back(handle);
        if (handle == first) {
            audio.stop(second);  // already over, but its notice is now unwanted
            replay = audio.play("bgm1", 0);
        }
    };
    // Both instances are over by now, so one poll has both notices due when the handler stops the
    // second. The replay starts at 300 and ends at 1300, which the next advance reaches exactly.
    clock.advance(300);
    audio.poll();
    EXPECT_EQ(ended, std::vector<int>{first});
    ASSERT_GE(replay, 0);
    EXPECT_TRUE(audio.playing(replay));
    clock.advance(1000);
    audio.poll();
    EXPECT_EQ(ended, (std::vector<int>{first, replay}));
}

TEST_F(HeadlessAudioTest, RecordsEveryPlayButNotUnknownAssets) {
    EXPECT_EQ(audio.play("nothing-by-this-name", 0), -1);
    const int a = audio.play("bgm1", 0);
    const int b = audio.play("bgm1", 250);
    EXPECT_NE(a, b);
    // The record holds the name and the start offset; the refused play leaves no entry.
    EXPECT_EQ(audio.played, (std::vector<PlayedSound>{{"bgm1", 0}, {"bgm1", 250}}));
}

TEST_F(HeadlessAudioTest, LoadFailureNamesTheFile) {
    temp.write("broken.wav", "RIFF");
    // One file does not exist and the other breaks off after four bytes; both must fail with the
    // path in the message.
    const std::string paths[] = {temp.file("missing.ogg"), temp.file("broken.wav")};
    for (const std::string& path : paths) {
        std::string error;
        EXPECT_FALSE(audio.load("btnplay", path, error));
        EXPECT_NE(error.find(path), std::string::npos) << error;
    }
    EXPECT_EQ(audio.play("btnplay", 0), -1);
}

}  // namespace
