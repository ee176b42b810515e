#pragma once
// Sound through SDL_mixer. Every asset is decoded to the device's format when loaded, so an
// instance can start anywhere in it. Without a sound device the game carries on in silence.

#include "platform/Platform.h"

#include <array>
#include <map>
#include <string>
#include <vector>

struct Mix_Chunk;

namespace platform {

class SdlAudio : public Audio {
public:
    static constexpr int kChannels = 16;

    // Opens the sound device (44.1 kHz, stereo, 16-bit). If that fails the audio is silent and
    // `deviceError` says why. SDL_mixer is global: have one SdlAudio at a time.
    SdlAudio();
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    // Decodes a WAV or Ogg file. When silent, only its length is read from the header.
    bool load(const std::string& name, const std::string& path, std::string& error) override;
    // -1 when silent, for an unknown asset or when all kChannels are busy. Starting at or past
    // the end gives an instance that ends at once (its notice comes with the next poll).
    int play(const std::string& name, int32_t startMs) override;
    int32_t position(int handle) override;
    void stop(int handle) override;
    bool playing(int handle) override;
    int32_t length(const std::string& name) override;
    // Delivers the end notices the sound thread has posted since the last poll, in the order
    // the instances ended.
    void poll() override;

    bool silent() const { return !open_; }
    std::string deviceError;

private:
    struct Asset {
        Mix_Chunk* chunk = nullptr;  // null when silent
        int32_t lengthMs = 0;
    };
    struct Instance {
        std::string name;
        int channel = -1;             // -1 once the sound has ended
        Mix_Chunk* part = nullptr;    // the tail of the asset's sound when started past 0
        int32_t startMs = 0;
        int32_t lengthMs = 0;
        uint64_t startedAt = 0;       // SDL ticks
    };

    void release(Instance& instance);
    void freeAsset(const std::string& name);

    bool open_ = false;
    int frequency_ = 0;
    int frameBytes_ = 0;
    std::map<std::string, Asset> assets_;
    std::map<int, Instance> instances_;
    // The instance each mixer channel belongs to (0: free). A channel stays taken until its
    // end has been read in `poll`, so a late notice can never hit the next sound on it.
    std::array<int, kChannels> channelHandle_{};
    std::vector<int> ended_;  // handles whose notice is due, oldest first
    int nextHandle_ = 1;
};

}  // namespace platform
