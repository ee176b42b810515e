#include "platform/sdl/SdlAudio.h"

#include "platform/AudioFile.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <mutex>

namespace platform {

namespace {

// Mix_ChannelFinished takes a plain function, called on SDL's sound thread (or inside
// Mix_HaltChannel on ours); it only notes the channel for the game thread to read in `poll`.
std::mutex finishedMutex;
std::vector<int> finishedChannels;

void channelFinished(int channel) {
    std::lock_guard lock(finishedMutex);
    finishedChannels.push_back(channel);
}

std::vector<int> takeFinished() {
    std::lock_guard lock(finishedMutex);
    std::vector<int> out;
    out.swap(finishedChannels);
    return out;
}

void forgetFinished(int channel) {
    std::lock_guard lock(finishedMutex);
    std::erase(finishedChannels, channel);
}

}  // namespace

SdlAudio::SdlAudio() {
    takeFinished();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        deviceError = std::string("cannot start SDL's sound system: ") + SDL_GetError();
        return;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        deviceError = std::string("cannot open the sound device: ") + Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    Uint16 format = 0;
    int channels = 0;
    Mix_QuerySpec(&frequency_, &format, &channels);
    frameBytes_ = (format & 0xFF) / 8 * channels;
    if (frequency_ <= 0 || frameBytes_ <= 0) {
        deviceError = "the sound device reports an unusable format";
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    Mix_AllocateChannels(kChannels);
    Mix_ChannelFinished(channelFinished);
    open_ = true;
}

SdlAudio::~SdlAudio() {
    if (!open_) return;
    Mix_ChannelFinished(nullptr);
    Mix_HaltChannel(-1);
    for (auto& [handle, instance] : instances_) release(instance);
    for (auto& [name, asset] : assets_) {
        if (asset.chunk) Mix_FreeChunk(asset.chunk);
    }
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    takeFinished();
}

void SdlAudio::release(Instance& instance) {
    if (instance.channel >= 0) channelHandle_[static_cast<size_t>(instance.channel)] = 0;
    instance.channel = -1;
    if (instance.part) Mix_FreeChunk(instance.part);  // frees the chunk, not the asset's sound
    instance.part = nullptr;
}

void SdlAudio::freeAsset(const std::string& name) {
    const auto it = assets_.find(name);
    if (it == assets_.end()) return;
    // Instances still reading this sound must go before it.
    std::vector<int> users;
    for (const auto& [handle, instance] : instances_) {
        if (instance.name == name) users.push_back(handle);
    }
    for (int handle : users) stop(handle);
    if (it->second.chunk) Mix_FreeChunk(it->second.chunk);
    assets_.erase(it);
}

bool SdlAudio::load(const std::string& name, const std::string& path, std::string& error) {
    if (!open_) {
        const auto ms = audioFileLengthMs(path, error);
        if (!ms) return false;
        freeAsset(name);
        assets_[name] = {nullptr, *ms};
        return true;
    }
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (!chunk) {
        error = "cannot load the sound " + path + ": " + Mix_GetError();
        return false;
    }
    freeAsset(name);
    const uint64_t frames = chunk->alen / static_cast<uint64_t>(frameBytes_);
    const uint64_t rate = static_cast<uint64_t>(frequency_);
    assets_[name] = {chunk, static_cast<int32_t>(frames / rate * 1000 + frames % rate * 1000 / rate)};
    return true;
}

int SdlAudio::play(const std::string& name, int32_t startMs) {
    if (!open_) return -1;
    const auto asset = assets_.find(name);
    if (asset == assets_.end() || !asset->second.chunk) return -1;
    Mix_Chunk* whole = asset->second.chunk;

    Instance instance;
    instance.name = name;
    instance.startMs = std::clamp(startMs, 0, asset->second.lengthMs);
    instance.lengthMs = asset->second.lengthMs;
    instance.startedAt = SDL_GetTicks64();
    const uint64_t offsetFrames = static_cast<uint64_t>(instance.startMs) * static_cast<uint64_t>(frequency_) / 1000;
    const uint64_t offset = offsetFrames * static_cast<uint64_t>(frameBytes_);

    const int handle = nextHandle_;
    if (offset >= whole->alen) {
        // Nothing left to hear: the instance is over as soon as it starts.
        ++nextHandle_;
        instances_[handle] = instance;
        ended_.push_back(handle);
        return handle;
    }

    int channel = -1;
    for (int c = 0; c < kChannels; ++c) {
        if (channelHandle_[static_cast<size_t>(c)] == 0 && !Mix_Playing(c)) {
            channel = c;
            break;
        }
    }
    if (channel < 0) return -1;

    Mix_Chunk* source = whole;
    if (offset > 0) {
        // A chunk over the rest of the asset's sound; it borrows the memory, never frees it.
        instance.part = Mix_QuickLoad_RAW(whole->abuf + offset, static_cast<Uint32>(whole->alen - offset));
        if (!instance.part) return -1;
        source = instance.part;
    }
    if (Mix_PlayChannel(channel, source, 0) < 0) {
        if (instance.part) Mix_FreeChunk(instance.part);
        return -1;
    }
    ++nextHandle_;
    instance.channel = channel;
    channelHandle_[static_cast<size_t>(channel)] = handle;
    instances_[handle] = instance;
    return handle;
}

int32_t SdlAudio::position(int handle) {
    const auto it = instances_.find(handle);
    if (it == instances_.end()) return 0;
    const Instance& instance = it->second;
    const uint64_t elapsed = SDL_GetTicks64() - instance.startedAt;
    const uint64_t left = static_cast<uint64_t>(instance.lengthMs - instance.startMs);
    return instance.startMs + static_cast<int32_t>(std::min(elapsed, left));
}

void SdlAudio::stop(int handle) {
    const auto it = instances_.find(handle);
    if (it == instances_.end()) return;
    const int channel = it->second.channel;
    if (channel >= 0) {
        Mix_HaltChannel(channel);
        // The halt posts a finish for the channel, and the sound may have ended by itself
        // just before: neither is an end of this instance to report.
        forgetFinished(channel);
    }
    release(it->second);
    instances_.erase(it);
}

bool SdlAudio::playing(int handle) {
    const auto it = instances_.find(handle);
    return it != instances_.end() && it->second.channel >= 0 && Mix_Playing(it->second.channel);
}

int32_t SdlAudio::length(const std::string& name) {
    const auto it = assets_.find(name);
    return it == assets_.end() ? 0 : it->second.lengthMs;
}

void SdlAudio::poll() {
    for (int channel : takeFinished()) {
        if (channel < 0 || channel >= kChannels) continue;
        const int handle = channelHandle_[static_cast<size_t>(channel)];
        const auto it = instances_.find(handle);
        if (it == instances_.end()) continue;
        release(it->second);
        ended_.push_back(handle);
    }
    std::vector<int> due;
    due.swap(ended_);
    // A handler may play or stop; one it stops before its own notice gets none.
    for (int handle : due) {
        if (instances_.erase(handle) == 0) continue;
        if (onEnd) onEnd(handle);
    }
}

}  // namespace platform
