/*
 * Checks how many milliseconds a sound is reported to last, worked out from the bytes of WAV and
 * Ogg containers. Helpers build small files in memory with chosen rates and sample counts, so each
 * expected length follows by arithmetic. Good files go through a parameterised test, broken ones
 * through a table that looks for a phrase in the error text. The last test repeats the idea with
 * paths on disk, including a FIFO and a device.
 */
#include "platform/AudioFile.h"

#include "SoundFiles.h"
#include "TempFolder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cctype>

namespace {

using namespace testing_support;

struct LengthCase {
    const char* what;
    std::string bytes;
    int32_t ms;
};

class AudioLength : public ::testing::TestWithParam<LengthCase> {};

TEST_P(AudioLength, ReadsTheLengthFromTheHeader) {
    std::string error;
    const auto ms = platform::audioLengthMs(GetParam().bytes, error);
    // ASSERT rather than EXPECT, because the next line dereferences the optional.
    ASSERT_TRUE(ms) << error;
    EXPECT_EQ(*ms, GetParam().ms);
}

// The list is taken by value and grows into the whole file: the format goes to the front, the
// caller's extra chunks stay in between, and the data chunk goes last.
std::string withSilence(std::string format, uint32_t dataBytes, std::vector<WavChunk> before = {}) {
    before.insert(before.begin(), {"fmt ", std::move(format)});
    before.push_back({"data", std::string(dataBytes, '\0')});
    return riffWave(before);
}

std::string adpcmWithFact(uint32_t frames) {
    // For compressed data the fact chunk supplies the frame count: 11025 frames at 22050 Hz are
    // 500 ms, whatever the 1000 data bytes might suggest.
    std::string format = wavFormat(2, 1, 22050, 4);
    return riffWave({{"fmt ", format}, {"fact", [&] { std::string f; putLe(f, frames, 4); return f; }()},
                     {"data", std::string(1000, '\0')}});
}

// A Vorbis stream: identification page, a page where no packet ends, then the last page.
std::string vorbisStream(uint32_t rate, uint64_t samples) {
    // The closing page has a position with all bits set, Ogg's mark for a page on which no packet
    // ends, so the length has to come from the page before it: 110250 samples at 44100 Hz are 2500
    // ms.
    return oggPage(7, 0, 0, vorbisIdentification(rate, 2), 0x02) + oggPage(7, 1, 0, "comments") +
           oggPage(7, 2, samples, "audio") + oggPage(7, 3, ~uint64_t{0}, "continued");
}

INSTANTIATE_TEST_SUITE_P(
    Formats, AudioLength,
    ::testing::Values(
        LengthCase{"16-bit stereo 44.1 kHz", pcmWav(44100, 2, 16, 44100 * 3 / 2), 1500},
        LengthCase{"8-bit mono 22.05 kHz", pcmWav(22050, 1, 8, 2205), 100},
        LengthCase{"rounds down", pcmWav(1000, 1, 16, 1999), 1999},
        LengthCase{"a frame short of 1 s", pcmWav(44100, 2, 16, 44099), 999},
        LengthCase{"float with an odd chunk before the data",
                   withSilence(wavFormat(3, 2, 48000, 32), 48000 * 8, {{"LIST", "odd"}}), 1000},
        LengthCase{"data size larger than the file", [] {
                       // 800 mono 16-bit frames are 1600 data bytes, so the little-endian size
                       // field starts 1604 bytes from the end. Changing its low byte turns 1600
                       // (0x640) into 1791 (0x6ff), yet the result must stay at the 100 ms really
                       // present, not 111.
                       std::string wav = pcmWav(8000, 1, 16, 800);
                       wav[wav.size() - 1600 - 4] = '\xff';  // the data chunk's size claims more
                       return wav;
                   }(),
                   100},
        LengthCase{"compressed, counted by the fact chunk", adpcmWithFact(11025), 500},
        LengthCase{"Ogg Vorbis", vorbisStream(44100, 44100 * 2 + 22050), 2500},
        LengthCase{"Ogg Opus less its priming", oggPage(3, 0, 0, opusHead(312), 0x02) + oggPage(3, 1, 48000 + 312, "x"),
                   1000}),
    [](const auto& param) {
        // GoogleTest wants letters, digits and underscores here, so "16-bit stereo 44.1 kHz"
        // becomes 16_bit_stereo_44_1_kHz. Two cases must not end up with the same name.
        std::string name;
        for (const char* c = param.param.what; *c; ++c) name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
        return name;
    });

struct BadCase {
    const char* what;
    std::string bytes;
    const char* reason;
};

TEST(AudioLength, SaysWhyItCannotMeasure) {
    const BadCase cases[] = {
        {"empty", "", "not a WAV or Ogg"},
        {"an MP3", "ID3\x03\0\0\0\0\0\0", "not a WAV or Ogg"},
        {"WAV without format", riffWave({{"data", "abcd"}}), "before its format"},
        {"WAV without data", riffWave({{"fmt ", wavFormat(1, 2, 44100, 16)}}), "no data chunk"},
        {"WAV with a short format", riffWave({{"fmt ", "abc"}, {"data", "abcd"}}), "too short"},
        {"WAV with zero rate", withSilence(wavFormat(1, 2, 0, 16), 400), "sample rate is 0"},
        {"Ogg FLAC", oggPage(1, 0, 0, "\x7F" "FLAC....", 0x02), "neither Vorbis nor Opus"},
        {"Ogg cut inside its first page", oggPage(1, 0, 0, vorbisIdentification(44100, 2)).substr(0, 20), "damaged"},
        {"Ogg with only its header", oggPage(1, 0, ~uint64_t{0}, vorbisIdentification(44100, 2), 0x02),
         "no page with a sample position"},
    };
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        EXPECT_EQ(platform::audioLengthMs(c.bytes, error), std::nullopt);
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

TEST(AudioLength, IgnoresPagesOfAnotherStreamAtTheEnd) {
    // A second stream chained after the sound must not lend its sample count.
    const std::string bytes = vorbisStream(48000, 48000) + oggPage(99, 0, 480000, "other stream");
    std::string error;
    // Stream 7 ends at 48000 samples, which is 1000 ms; the position on stream 99's page would
    // give 10000.
    EXPECT_EQ(platform::audioLengthMs(bytes, error), 1000) << error;
}

TEST(AudioFileLength, NamesTheFileItCannotReadOrMeasure) {
    TempFolder temp;
    std::string error;
    EXPECT_EQ(platform::audioFileLengthMs(temp.file("missing.wav"), error), std::nullopt);
    EXPECT_NE(error.find(temp.file("missing.wav")), std::string::npos) << error;

    temp.write("notes.txt", "la la la");
    EXPECT_EQ(platform::audioFileLengthMs(temp.file("notes.txt"), error), std::nullopt);
    EXPECT_NE(error.find(temp.file("notes.txt")), std::string::npos) << error;
    EXPECT_NE(error.find("not a WAV or Ogg"), std::string::npos) << error;

    temp.write("beep.wav", pcmWav(44100, 2, 16, 4410));
    EXPECT_EQ(platform::audioFileLengthMs(temp.file("beep.wav"), error), 100) << error;

    // A FIFO or a device is refused at once instead of waiting for a writer or reading forever.
    ASSERT_EQ(mkfifo(temp.file("fifo.wav").c_str(), 0600), 0);
    EXPECT_EQ(platform::audioFileLengthMs(temp.file("fifo.wav"), error), std::nullopt);
    EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
    EXPECT_EQ(platform::audioFileLengthMs("/dev/zero", error), std::nullopt);
    EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
}

}  // namespace
