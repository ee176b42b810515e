// Playing the library's sounds: a playing instance has a position, a stop, and a notice when it
// reaches its end by itself.

#include <gtest/gtest.h>

#include "platform/headless/HeadlessAudio.h"
#include "platform/headless/HeadlessClock.h"
#include "runtime/Sounds.h"

namespace {

// The order of the members matters: the audio is built on the clock and the sounds on the audio,
// and they are destroyed in reverse.
struct SoundsTest : ::testing::Test {
    platform::HeadlessClock clock;
    platform::HeadlessAudio audio{clock};
    rt::Sounds sounds{&audio};
    void SetUp() override { audio.add("bgm1", 10000); }
    // Time passes first and the poll follows, so an end reached within these milliseconds has been
    // told by the time this returns.
    void later(uint64_t ms) {
        clock.advance(ms);
        audio.poll();
    }
};

// Starting at 4000, 2500 ms lead to 6500 and 3500 more to exactly 10000, which already counts as
// the end. The notice comes once, however long the wait after it.
TEST_F(SoundsTest, MusicPlaysFromAPositionAndTellsWhenItEnds) {
    int ends = 0;
    auto channel = sounds.play("bgm1", 4000);
    ASSERT_TRUE(channel);
    channel->onComplete = [&] { ++ends; };
    later(2500);
    EXPECT_EQ(channel->position(), 6500);
    EXPECT_TRUE(channel->playing());
    later(3500);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(channel->playing());
    later(20000);
    EXPECT_EQ(ends, 1);
}

TEST_F(SoundsTest, AStoppedChannelKeepsItsPositionAndGivesNoNotice) {
    bool ended = false;
    auto channel = sounds.play("bgm1");
    channel->onComplete = [&] { ended = true; };
    later(1234);
    channel->stop();
    later(20000);
    EXPECT_FALSE(ended);
    EXPECT_EQ(channel->position(), 1234) << "where the music was paused, to resume from";
}

TEST_F(SoundsTest, ANoticeMayStartTheNextPass) {
    // The notice assigns a new channel to this variable while the old one is still calling it, so
    // the player must cope with losing this reference during the call. The count goes from 1 to 2
    // at 10000 ms and to 3 at 20000.
    std::shared_ptr<rt::SoundChannel> channel = sounds.play("bgm1");
    int passes = 1;
    std::function<void()> loop = [&] {
        ++passes;
        channel = sounds.play("bgm1");
        channel->onComplete = loop;
    };
    channel->onComplete = loop;
    later(10000);
    later(10000);
    EXPECT_EQ(passes, 3);
    EXPECT_TRUE(channel->playing());
}

TEST_F(SoundsTest, UnknownSoundsAndNoAudioGiveNoChannel) {
    EXPECT_FALSE(sounds.play("nothing"));
    rt::Sounds silent{nullptr};
    EXPECT_FALSE(silent.play("bgm1"));
}

// The sounds go first, while their audio and one channel live on. The channel must then report
// that it is not playing and accept a stop. The audio must hold no end handler, since the poll
// past the sound's 500 ms would otherwise call into a destroyed object.
TEST(Sounds, AChannelKeptAfterItsSoundsAreGoneIsSafeToUse) {
    platform::HeadlessClock clock;
    platform::HeadlessAudio audio{clock};
    audio.add("btnplay", 500);
    std::shared_ptr<rt::SoundChannel> channel;
    {
        rt::Sounds sounds{&audio};
        channel = sounds.play("btnplay");
    }
    EXPECT_FALSE(channel->playing());
    channel->stop();
    clock.advance(1000);
    audio.poll();
    EXPECT_EQ(audio.onEnd, nullptr);
}

}  // namespace
