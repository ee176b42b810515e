#pragma once
// Lengths of sound files read from their headers, without decoding the sound: WAV (PCM, float
// or compressed with a `fact` chunk), Ogg (Vorbis or Opus) and MP3 (from the encoder's summary
// frame less its padding where it wrote one, else by counting the frames).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The largest sound file read, as the artwork's loader allows.
constexpr uint64_t kMaxSoundFileBytes = uint64_t{64} << 20;

// Length in milliseconds (rounded down) of the sound in `bytes`; nullopt with the reason in
// `error` when the data is not a sound this can measure.
std::optional<int32_t> audioLengthMs(std::string_view bytes, std::string& error);

// The same for a file; `error` names the file.
std::optional<int32_t> audioFileLengthMs(const std::string& path, std::string& error);

}  // namespace platform
