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

// MPEG layer III frames of silence: `frames` of them behind `header`, each `bytes` long.
std::string mp3Frames(std::string header, size_t bytes, int frames) {
    std::string one = header + std::string(bytes - header.size(), '\0'), out;
    for (int i = 0; i < frames; ++i) out += one;
    return out;
}

// An ID3v2 tag of `size` bytes of body, its size in four 7-bit bytes.
std::string id3(size_t size) {
    std::string t = "ID3\x03";
    t += '\0';
    t += '\0';
    for (int shift = 21; shift >= 0; shift -= 7) t += static_cast<char>((size >> shift) & 0x7F);
    return t + std::string(size, 'x');
}

// LAME's summary frame (MPEG 1 stereo, 128 kbit/s, 44.1 kHz) counting `frames`, with the
// silence it added before and after the sound, then the frames themselves.
std::string lameMp3(uint32_t frames, uint32_t delay, uint32_t padding) {
    const std::string header = "\xFF\xFB\x90\x64";
    std::string info = header + std::string(32, '\0') + "Info" + std::string("\0\0\0\x0F", 4);
    for (int shift = 24; shift >= 0; shift -= 8) info += static_cast<char>((frames >> shift) & 0xFF);
    info += std::string(4 + 100 + 4, '\0');  // bytes, table of contents, quality
    std::string lame = "LAME3.100" + std::string(12, '\0');
    lame += static_cast<char>(delay >> 4);
    lame += static_cast<char>((delay & 0xF) << 4 | padding >> 8);
    lame += static_cast<char>(padding & 0xFF);
    info += lame;
    return mp3Frames(info, 417, 1) + mp3Frames(header, 417, static_cast<int>(frames));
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
                       std::string wav = pcmWav(8000, 1, 16, 800);
                       wav[wav.size() - 1600 - 4] = '\xff';  // the data chunk's size claims more
                       return wav;
                   }(),
                   100},
        LengthCase{"compressed, counted by the fact chunk", adpcmWithFact(11025), 500},
        LengthCase{"Ogg Vorbis", vorbisStream(44100, 44100 * 2 + 22050), 2500},
        LengthCase{"Ogg Opus less its priming", oggPage(3, 0, 0, opusHead(312), 0x02) + oggPage(3, 1, 48000 + 312, "x"),
                   1000},
        // 100 frames of 1152 samples at 44.1 kHz, 128 kbit/s: 417 bytes each.
        LengthCase{"MP3 counted frame by frame", mp3Frames("\xFF\xFB\x90\x00", 417, 100), 2612},
        LengthCase{"MP3 behind an ID3 tag", id3(300) + mp3Frames("\xFF\xFB\x90\x00", 417, 100), 2612},
        // MPEG 2, 22.05 kHz mono at 64 kbit/s: 576 samples in 208 bytes.
        LengthCase{"MPEG 2 MP3", mp3Frames("\xFF\xF3\x80\xC0", 208, 50), 1306},
        LengthCase{"MP3 with LAME's summary, less its delay and padding", lameMp3(100, 576, 1000), 2576}),
    [](const auto& param) {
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
        {"empty", "", "not a WAV, Ogg or MP3"},
        {"an ID3 tag and no sound", "ID3\x03\0\0\0\0\0\0", "no audio frame"},
        {"an MP3 frame of a reserved rate", "\xFF\xFB\x9C\x00" + std::string(400, '\0'), "not a WAV, Ogg or MP3"},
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

// A summary frame ("Xing") cut off inside its frame count: the count is not read past the end
// of the file (the sanitizers catch a read past it), and the frames are counted instead.
TEST(AudioLength, ASummaryFrameCutShortIsNotReadPastTheFile) {
    const std::string bytes("\xFF\xFB\x90\xC4\x01\0\0\0\0\0@\0\0\0\0 \0\0\0\0\0Xing\x7F\0\0U", 29);
    std::string error;
    const auto ms = platform::audioLengthMs(bytes, error);
    ASSERT_TRUE(ms) << error;
    EXPECT_EQ(*ms, 1152 * 1000 / 44100) << "one frame of 1152 samples at 44.1 kHz";
}

TEST(AudioLength, IgnoresPagesOfAnotherStreamAtTheEnd) {
    // A second stream chained after the sound must not lend its sample count.
    const std::string bytes = vorbisStream(48000, 48000) + oggPage(99, 0, 480000, "other stream");
    std::string error;
    // Stream 7 ends at 48000 samples, which is 1000 ms; the position on stream 99's page would
    // give 10000.
    EXPECT_EQ(platform::audioLengthMs(bytes, error), 1000) << error;
}

TEST(AudioFileLength, TheArtworksSoundsMeasureAsLongAsTheirMasters) {
    // The MP3 files the game plays are encoded from WAV masters (scripts/encode-sounds.sh).
    const std::string assets = CATHALL_ASSET_DIR;
    const std::string masters = assets + "/../tools/sounds/";
    int measured = 0;
    for (const char* name : {"bgm1", "btnplay", "getitem_0", "menu_click", "rattle"}) {
        SCOPED_TRACE(name);
        std::string error;
        const auto master = platform::audioFileLengthMs(masters + name + ".wav", error);
        ASSERT_TRUE(master) << error;
        const auto mp3 = platform::audioFileLengthMs(assets + "/sounds/" + name + ".mp3", error);
        ASSERT_TRUE(mp3) << error;
        EXPECT_NEAR(*mp3, *master, 2);
        ++measured;
    }
    EXPECT_EQ(measured, 5);
}

TEST(AudioFileLength, NamesTheFileItCannotReadOrMeasure) {
    TempFolder temp;
    std::string error;
    EXPECT_EQ(platform::audioFileLengthMs(temp.file("missing.wav"), error), std::nullopt);
    EXPECT_NE(error.find(temp.file("missing.wav")), std::string::npos) << error;

    temp.write("notes.txt", "la la la");
    EXPECT_EQ(platform::audioFileLengthMs(temp.file("notes.txt"), error), std::nullopt);
    EXPECT_NE(error.find(temp.file("notes.txt")), std::string::npos) << error;
    EXPECT_NE(error.find("not a WAV, Ogg or MP3"), std::string::npos) << error;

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
