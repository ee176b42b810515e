#pragma once
// Small sound files made on the spot: PCM WAV of an exact length, and Ogg streams that carry
// just the pages a length reader looks at.

#include <cstdint>
#include <string>
#include <vector>

namespace testing_support {

inline void putLe(std::string& out, uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

struct WavChunk {
    std::string id;
    std::string body;
};

// A RIFF WAVE file of the given chunks, in order, each padded to an even size.
inline std::string riffWave(const std::vector<WavChunk>& chunks) {
    std::string body = "WAVE";
    for (const WavChunk& c : chunks) {
        body += c.id;
        putLe(body, c.body.size(), 4);
        body += c.body;
        if (c.body.size() % 2) body += '\0';
    }
    std::string out = "RIFF";
    putLe(out, body.size(), 4);
    return out + body;
}

inline std::string wavFormat(uint32_t format, uint32_t channels, uint32_t rate, uint32_t bits) {
    std::string f;
    const uint32_t blockAlign = channels * bits / 8;
    putLe(f, format, 2);
    putLe(f, channels, 2);
    putLe(f, rate, 4);
    putLe(f, rate * blockAlign, 4);
    putLe(f, blockAlign, 2);
    putLe(f, bits, 2);
    return f;
}

// A PCM WAV of `frames` frames of a quiet square wave.
inline std::string pcmWav(uint32_t rate, uint32_t channels, uint32_t bits, uint64_t frames) {
    std::string samples;
    samples.reserve(frames * channels * bits / 8);
    for (uint64_t i = 0; i < frames; ++i) {
        const int level = (i / 50) % 2 ? 1000 : -1000;
        for (uint32_t c = 0; c < channels; ++c) {
            if (bits == 8) samples += static_cast<char>(128 + level / 100);
            else putLe(samples, static_cast<uint16_t>(static_cast<int16_t>(level)), 2);
        }
    }
    return riffWave({{"fmt ", wavFormat(1, channels, rate, bits)}, {"data", samples}});
}

// The Ogg page checksum: CRC-32 with polynomial 0x04C11DB7, no reflection, starting at 0.
inline uint32_t oggCrc(const std::string& page) {
    uint32_t crc = 0;
    for (unsigned char byte : page) {
        crc ^= static_cast<uint32_t>(byte) << 24;
        for (int i = 0; i < 8; ++i) crc = crc & 0x80000000u ? (crc << 1) ^ 0x04C11DB7u : crc << 1;
    }
    return crc;
}

// One Ogg page holding one packet of under 255 bytes.
inline std::string oggPage(uint32_t serial, uint32_t sequence, uint64_t granule, const std::string& packet,
                           uint8_t flags = 0) {
    std::string page = "OggS";
    page += '\0';
    page += static_cast<char>(flags);
    putLe(page, granule, 8);
    putLe(page, serial, 4);
    putLe(page, sequence, 4);
    putLe(page, 0, 4);  // checksum, filled in below
    page += '\1';
    page += static_cast<char>(packet.size());
    page += packet;
    const uint32_t crc = oggCrc(page);
    for (int i = 0; i < 4; ++i) page[22 + static_cast<size_t>(i)] = static_cast<char>((crc >> (8 * i)) & 0xFF);
    return page;
}

inline std::string vorbisIdentification(uint32_t rate, uint32_t channels) {
    std::string p = "\x01vorbis";
    putLe(p, 0, 4);  // version
    p += static_cast<char>(channels);
    putLe(p, rate, 4);
    putLe(p, 0, 4);       // maximum bitrate
    putLe(p, 128000, 4);  // nominal bitrate
    putLe(p, 0, 4);       // minimum bitrate
    p += '\xB8';          // block sizes
    p += '\x01';          // framing
    return p;
}

inline std::string opusHead(uint32_t preSkip) {
    std::string p = "OpusHead";
    p += '\1';  // version
    p += '\2';  // channels
    putLe(p, preSkip, 2);
    putLe(p, 48000, 4);
    putLe(p, 0, 2);  // gain
    p += '\0';       // mapping family
    return p;
}

}  // namespace testing_support
