#pragma once
// Sound through SDL_mixer. Every asset is decoded to the device's format, so an instance can
// start anywhere in it. The device is opened and the assets decoded on a thread of the audio's
// own, in the order they were loaded, so that neither holds up the game's first frames: a
// sound asked for before its turn (to play, or for its length) is decoded there and then on the
// asking thread, or waited for if the audio's thread is on it already. Without a sound device
// the game carries on in silence.

#include "platform/Platform.h"

#include <array>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct Mix_Chunk;

namespace platform {

class SdlAudio : public Audio {
public:
    static constexpr int kChannels = 16;
    // Frames the mixer fills at each call from SDL's sound thread: 2048 at 44.1 kHz is a call
    // every 46 ms. The thread wakes for each call even while only the music plays, and the wake
    // costs more than the mixing, so a larger buffer is what keeps a game at rest cheap; a tap's
    // sound starts at most that much later.
    static constexpr int kBufferFrames = 2048;

    // Starts opening the sound device (44.1 kHz, stereo, 16-bit) on the audio's thread. If that
    // fails the audio is silent and `deviceError` says why. SDL_mixer is global: have one
    // SdlAudio at a time, made after SDL's video (SDL's start-up is not safe on two threads).
    SdlAudio();
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    // Measures a WAV or Ogg file from its header at once (false for a file that cannot be read
    // or measured) and leaves the decoding to the audio's thread. A file that measures but does
    // not decode is told to `onLoadFailed` from a later `poll`, and then plays as unknown.
    bool load(const std::string& name, const std::string& path, std::string& error) override;
    // -1 when silent, for an unknown asset or when all kChannels are busy. Starting at or past
    // the end gives an instance that ends at once (its notice comes with the next poll).
    int play(const std::string& name, int32_t startMs) override;
    int32_t position(int handle) override;
    void stop(int handle) override;
    bool playing(int handle) override;
    // The decoded length; the header's when silent.
    int32_t length(const std::string& name) override;
    // Delivers the decoding failures found since the last poll, then the end notices the sound
    // thread has posted, in the order the instances ended.
    void poll() override;

    // Waits until the device is open or has failed.
    bool silent();
    // Why the device did not open; read it after `silent`.
    std::string deviceError;
    // Called from `poll`, once for each asset whose file could not be decoded.
    std::function<void(const std::string& name, const std::string& error)> onLoadFailed;
    // Whether the asset is decoded (or failed) now, without waiting.
    bool ready(const std::string& name);
    // Called on the audio's thread just before it decodes an asset (tests hold it there).
    std::function<void(const std::string& name)> beforeDecode;

private:
    enum class State { Queued, Decoding, Ready, Failed };
    struct Asset {
        std::string path;
        State state = State::Queued;
        Mix_Chunk* chunk = nullptr;  // null when silent or failed
        int32_t lengthMs = 0;
        uint64_t generation = 0;     // tells a result apart from a reload of the same name
    };
    struct Instance {
        std::string name;
        int channel = -1;             // -1 once the sound has ended
        Mix_Chunk* part = nullptr;    // the tail of the asset's sound when started past 0
        int32_t startMs = 0;
        int32_t lengthMs = 0;
        uint64_t startedAt = 0;       // SDL ticks
    };
    struct Failure {
        std::string name, error;
    };

    // The audio's thread: opens the device, then decodes what is queued until told to stop.
    void work();
    void openDevice();
    // Waits for the device; true when it is open.
    bool deviceOpen();
    // Decodes the asset unless done, on this thread or by waiting for the audio's; returns it
    // when it can play. Call with `lock` held.
    Asset* readyAsset(const std::string& name, std::unique_lock<std::mutex>& lock);
    // Decodes `path` to the device's format outside the lock and files the result under `name`
    // if it is still the same load.
    void decode(const std::string& name, const std::string& path, uint64_t generation,
                std::unique_lock<std::mutex>& lock);
    int32_t decodedLengthMs(const Mix_Chunk& chunk) const;
    void release(Instance& instance);
    void freeAsset(const std::string& name, std::unique_lock<std::mutex>& lock);

    // Everything below `mutex_` is shared with the audio's thread.
    std::mutex mutex_;
    std::condition_variable changed_;  // the device settled, or an asset did
    bool settled_ = false;             // the device is open or has failed
    bool open_ = false;
    bool stopping_ = false;
    int frequency_ = 0;
    int frameBytes_ = 0;
    std::map<std::string, Asset> assets_;
    std::deque<std::string> queue_;    // names waiting for the audio's thread, in load order
    std::vector<Failure> failures_;    // for the next poll
    uint64_t nextGeneration_ = 1;
    std::thread worker_;

    // The game's thread only.
    std::map<int, Instance> instances_;
    // The instance each mixer channel belongs to (0: free). A channel stays taken until its
    // end has been read in `poll`, so a late notice can never hit the next sound on it.
    std::array<int, kChannels> channelHandle_{};
    std::vector<int> ended_;  // handles whose notice is due, oldest first
    int nextHandle_ = 1;
};

}  // namespace platform
