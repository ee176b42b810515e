#include "platform/AudioFile.h"

#include "platform/RegularFile.h"


#include <cstring>
#include <limits>

namespace platform {

namespace {

// The caller must have checked that both bytes exist. Going through unsigned char keeps bytes
// above 0x7F from being sign-extended: 0x44, 0xAC gives 0xAC44, which is 44100.
uint32_t le16(std::string_view b, size_t at) {
    return static_cast<uint32_t>(static_cast<unsigned char>(b[at])) |
           static_cast<uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8;
}

uint32_t le32(std::string_view b, size_t at) { return le16(b, at) | le16(b, at + 2) << 16; }

uint64_t le64(std::string_view b, size_t at) {
    return static_cast<uint64_t>(le32(b, at)) | static_cast<uint64_t>(le32(b, at + 4)) << 32;
}

std::optional<int32_t> toMs(uint64_t frames, uint64_t rate, std::string& error) {
    if (rate == 0) {
        error = "the sample rate is 0";
        return std::nullopt;
    }
    // Whole seconds and the remainder are converted apart, so the full count is not multiplied by
    // 1000 first. 100000 frames at 44100 give 2 * 1000 + 11800 * 1000 / 44100 = 2267.
    const uint64_t ms = frames / rate * 1000 + frames % rate * 1000 / rate;
    if (ms > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) {
        error = "the sound is longer than the game can time";
        return std::nullopt;
    }
    return static_cast<int32_t>(ms);
}

std::optional<int32_t> wavLength(std::string_view b, std::string& error) {
    constexpr uint32_t kPcm = 1, kFloat = 3, kExtensible = 0xFFFE;
    bool haveFormat = false, haveFact = false;
    uint32_t format = 0, rate = 0, bytesPerSecond = 0, blockAlign = 0, factFrames = 0;
    // The first chunk follows the 12 bytes of "RIFF", the size and "WAVE".
    size_t at = 12;
    while (at + 8 <= b.size()) {
        const std::string_view id = b.substr(at, 4);
        const uint64_t size = le32(b, at + 4);
        const size_t body = at + 8;
        const size_t available = b.size() - body;
        if (id == "fmt ") {
            // The fields read below lie within the first 16 bytes, so both the declared size and
            // the bytes present must cover them.
            if (size < 16 || available < 16) {
                error = "the WAV format chunk is too short";
                return std::nullopt;
            }
            format = le16(b, body);
            rate = le32(b, body + 4);
            bytesPerSecond = le32(b, body + 8);
            blockAlign = le16(b, body + 12);
            haveFormat = true;
        } else if (id == "fact" && size >= 4 && available >= 4) {
            // Used only if it comes before the data chunk, because that chunk ends the walk.
            factFrames = le32(b, body);
            haveFact = true;
        } else if (id == "data") {
            if (!haveFormat) {
                error = "the WAV data comes before its format";
                return std::nullopt;
            }
            // A recorder that never finished the file leaves the size unset or too large:
            // the sound is then whatever data is there.
            const uint64_t dataBytes = size > available ? available : size;
            if (format == kPcm || format == kFloat || format == kExtensible) {
                if (blockAlign == 0) {
                    error = "the WAV block size is 0";
                    return std::nullopt;
                }
                // A block holds one sample for every channel: 176400 bytes in blocks of 4 are
                // 44100 frames, or 1000 ms at 44100 Hz.
                return toMs(dataBytes / blockAlign, rate, error);
            }
            // Compressed blocks do not hold one frame each, so the `fact` count is preferred.
            // Without it the average byte rate stands in for the sample rate: 32000 bytes at 16000
            // a second give 2000 ms.
            if (haveFact) return toMs(factFrames, rate, error);
            return toMs(dataBytes, bytesPerSecond, error);
        }
        // Chunks are padded to an even length, so a body of 5 bytes advances by 6.
        at = body + size + (size & 1);
    }
    error = haveFormat ? "the WAV file has no data chunk" : "the WAV file has no format chunk";
    return std::nullopt;
}

// One Ogg page header: "OggS", version, flags, granule position, stream serial, sequence,
// checksum, segment count, then the segment table.
struct OggPage {
    // Sample position at the end of the last packet completed on the page; all bits set when none
    // is.
    uint64_t granule = 0;
    uint32_t serial = 0;
    size_t payload = 0;  // offset of the first packet's data
    size_t payloadSize = 0;
};

std::optional<OggPage> oggPageAt(std::string_view b, size_t at) {
    // 27 bytes is the fixed part of the header, before the segment table; the only version
    // accepted is 0.
    if (at + 27 > b.size() || b.substr(at, 4) != "OggS" || b[at + 4] != 0) return std::nullopt;
    OggPage page;
    page.granule = le64(b, at + 6);
    page.serial = le32(b, at + 14);
    const size_t segments = static_cast<unsigned char>(b[at + 26]);
    if (at + 27 + segments > b.size()) return std::nullopt;
    page.payload = at + 27 + segments;
    // The segment sizes add up to the payload, which may reach past the end of `b`; only the table
    // itself is checked against it.
    for (size_t i = 0; i < segments; ++i) page.payloadSize += static_cast<unsigned char>(b[at + 27 + i]);
    return page;
}

std::optional<int32_t> oggLength(std::string_view b, std::string& error) {
    const auto first = oggPageAt(b, 0);
    if (!first) {
        error = "the Ogg file's first page is damaged";
        return std::nullopt;
    }
    // `substr` clips to the bytes present, so the size checks below decide whether the header
    // fields can be read.
    const std::string_view packet = b.substr(first->payload, first->payloadSize);
    uint64_t rate = 0, skip = 0;
    if (packet.size() >= 16 && packet.substr(0, 7) == "\x01vorbis") {
        rate = le32(packet, 12);
    } else if (packet.size() >= 19 && packet.substr(0, 8) == "OpusHead") {
        rate = 48000;  // Opus always counts at 48 kHz, after skipping the encoder's priming
        skip = le16(packet, 10);
    } else {
        error = "the Ogg file holds neither Vorbis nor Opus sound";
        return std::nullopt;
    }
    // The last page of the stream that finishes a packet carries the total sample count.
    constexpr uint64_t kNoPacketEnds = ~uint64_t{0};
    // Searches backwards from the last place where a header fits. The first page has already been
    // parsed, so `b` is not empty. The exit test sits in the body because an unsigned `at` cannot
    // go below 0.
    for (size_t at = b.size() >= 27 ? b.size() - 27 : 0;; --at) {
        if (b[at] == 'O') {
            const auto page = oggPageAt(b, at);
            // Pages of other streams in the same file have another serial and are passed over.
            if (page && page->serial == first->serial && page->granule != kNoPacketEnds) {
                // With an Opus skip of 312, position 96312 leaves 96000 samples, or 2000 ms. A
                // position within the skip counts as 0 instead of wrapping around.
                return toMs(page->granule > skip ? page->granule - skip : 0, rate, error);
            }
        }
        if (at == 0) break;
    }
    error = "the Ogg file has no page with a sample position";
    return std::nullopt;
}

// One MPEG audio frame header (layer III): its length in bytes, the samples it holds, the rate.
struct Mp3Frame {
    size_t bytes = 0;
    uint32_t samples = 0, rate = 0;
    bool mpeg1 = true, mono = false;
};

std::optional<Mp3Frame> mp3FrameAt(std::string_view b, size_t at) {
    if (at + 4 > b.size()) return std::nullopt;
    const auto h = [&](size_t i) { return static_cast<unsigned char>(b[at + i]); };
    if (h(0) != 0xFF || (h(1) & 0xE0) != 0xE0) return std::nullopt;
    const int version = (h(1) >> 3) & 3;  // 3: MPEG 1, 2: MPEG 2, 0: MPEG 2.5
    const int layer = (h(1) >> 1) & 3;    // 1: layer III
    const int bitrateIndex = h(2) >> 4, rateIndex = (h(2) >> 2) & 3, padding = (h(2) >> 1) & 1;
    if (version == 1 || layer != 1 || bitrateIndex == 0 || bitrateIndex == 15 || rateIndex == 3) return std::nullopt;
    static const uint32_t kbps1[] = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320};
    static const uint32_t kbps2[] = {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160};
    static const uint32_t rates[] = {44100, 48000, 32000};
    Mp3Frame f;
    f.mpeg1 = version == 3;
    f.rate = rates[rateIndex] >> (version == 3 ? 0 : version == 2 ? 1 : 2);
    f.samples = f.mpeg1 ? 1152 : 576;
    f.mono = (h(3) >> 6) == 3;
    const uint32_t bitrate = (f.mpeg1 ? kbps1 : kbps2)[bitrateIndex] * 1000;
    f.bytes = f.samples / 8 * bitrate / f.rate + padding;
    return f;
}

std::optional<int32_t> mp3Length(std::string_view b, std::string& error) {
    size_t at = 0;
    // An ID3v2 tag first: "ID3", version, flags, then its size in four 7-bit bytes.
    if (b.size() >= 10 && b.substr(0, 3) == "ID3") {
        uint64_t size = 0;
        for (int i = 6; i < 10; ++i) size = size << 7 | (static_cast<unsigned char>(b[i]) & 0x7F);
        at = 10 + size + ((static_cast<unsigned char>(b[5]) & 0x10) ? 10 : 0);
    }
    const auto first = mp3FrameAt(b, at);
    if (!first) {
        error = "the MP3 file has no audio frame where its first should be";
        return std::nullopt;
    }
    // An encoder's summary frame (Xing or Info) counts the frames that follow it, and LAME's
    // addition to it the silence it put before and after the sound.
    const size_t side = first->mpeg1 ? (first->mono ? 17 : 32) : (first->mono ? 9 : 17);
    const size_t tag = at + 4 + side;
    if (tag + 12 <= b.size() && (b.substr(tag, 4) == "Xing" || b.substr(tag, 4) == "Info") &&
        (static_cast<unsigned char>(b[tag + 7]) & 1)) {
        const auto byteAt = [&](size_t i) { return static_cast<uint64_t>(static_cast<unsigned char>(b[i])); };
        const uint64_t frames = byteAt(tag + 8) << 24 | byteAt(tag + 9) << 16 | byteAt(tag + 10) << 8 | byteAt(tag + 11);
        uint64_t samples = frames * first->samples;
        // The Xing fields present (frames, bytes, table of contents, quality) come before LAME's.
        const uint32_t flags = static_cast<unsigned char>(b[tag + 7]);
        size_t lame = tag + 8 + 4 + ((flags & 2) ? 4 : 0) + ((flags & 4) ? 100 : 0) + ((flags & 8) ? 4 : 0);
        if (lame + 24 <= b.size() && b.substr(lame, 4) == "LAME") {
            const auto byte = [&](size_t i) { return static_cast<uint32_t>(static_cast<unsigned char>(b[lame + i])); };
            const uint64_t delay = byte(21) << 4 | byte(22) >> 4, pad = (byte(22) & 0xF) << 8 | byte(23);
            samples = samples > delay + pad ? samples - delay - pad : 0;
        }
        return toMs(samples, first->rate, error);
    }
    // Without one, every frame is counted.
    uint64_t samples = 0;
    for (auto f = first; f && f->bytes > 0; at += f->bytes, f = mp3FrameAt(b, at)) samples += f->samples;
    return toMs(samples, first->rate, error);
}

}  // namespace

std::optional<int32_t> audioLengthMs(std::string_view bytes, std::string& error) {
    if (bytes.size() >= 12 && bytes.substr(0, 4) == "RIFF" && bytes.substr(8, 4) == "WAVE") {
        return wavLength(bytes, error);
    }
    if (bytes.size() >= 4 && bytes.substr(0, 4) == "OggS") return oggLength(bytes, error);
    if ((bytes.size() >= 3 && bytes.substr(0, 3) == "ID3") || mp3FrameAt(bytes, 0)) return mp3Length(bytes, error);
    error = "not a WAV, Ogg or MP3 sound";
    return std::nullopt;
}

std::optional<int32_t> audioFileLengthMs(const std::string& path, std::string& error) {
    std::string bytes, why;
    if (!readRegularFile(path, kMaxSoundFileBytes, bytes, why)) {
        error = "cannot read " + path + ": " + why;
        return std::nullopt;
    }
    auto ms = audioLengthMs(bytes, why);
    if (!ms) error = "cannot measure " + path + ": " + why;
    return ms;
}

}  // namespace platform
