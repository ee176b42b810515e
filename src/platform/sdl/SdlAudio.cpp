#include "platform/sdl/SdlAudio.h"

#include "platform/AudioFile.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <mutex>
#include <utility>

namespace platform {

namespace {

// Mix_ChannelFinished takes a plain function, called on SDL's sound thread (or inside
// Mix_HaltChannel on ours); it only notes the channel for the game thread to read in `poll`.
std::mutex finishedMutex;
std::vector<int> finishedChannels;

void channelFinished(int channel) {
    {
        std::lock_guard lock(finishedMutex);
        finishedChannels.push_back(channel);
    }
    // A game loop asleep until its next timer wakes for the notice.
    SDL_Event wake{};
    wake.type = SDL_USEREVENT;
    SDL_PushEvent(&wake);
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
    worker_ = std::thread([this] { work(); });
}

SdlAudio::~SdlAudio() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        queue_.clear();
    }
    changed_.notify_all();
    worker_.join();
    if (open_) {
        Mix_ChannelFinished(nullptr);
        Mix_HaltChannel(-1);
    }
    for (auto& [handle, instance] : instances_) release(instance);
    for (auto& [name, asset] : assets_) {
        if (asset.chunk) Mix_FreeChunk(asset.chunk);
    }
    if (!open_) return;
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    takeFinished();
}

void SdlAudio::openDevice() {
    std::string why;
    bool ok = false;
    int frequency = 0, frameBytes = 0;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        why = std::string("cannot start SDL's sound system: ") + SDL_GetError();
    } else {
        Mix_Init(MIX_INIT_OGG);
        if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, kBufferFrames) != 0) {
            why = std::string("cannot open the sound device: ") + Mix_GetError();
        } else {
            Uint16 format = 0;
            int channels = 0;
            Mix_QuerySpec(&frequency, &format, &channels);
            frameBytes = (format & 0xFF) / 8 * channels;
            if (frequency <= 0 || frameBytes <= 0) {
                why = "the sound device reports an unusable format";
                Mix_CloseAudio();
            } else {
                Mix_AllocateChannels(kChannels);
                Mix_ChannelFinished(channelFinished);
                ok = true;
            }
        }
        if (!ok) {
            Mix_Quit();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        }
    }
    std::lock_guard lock(mutex_);
    deviceError = why;
    open_ = ok;
    frequency_ = frequency;
    frameBytes_ = frameBytes;
    settled_ = true;
    // Silent, every asset is as ready as it will be: its length is the header's.
    if (!ok) {
        for (auto& [name, asset] : assets_) asset.state = State::Ready;
        queue_.clear();
    }
    changed_.notify_all();
}

void SdlAudio::work() {
    openDevice();
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (stopping_) return;
        const std::string name = std::move(queue_.front());
        queue_.pop_front();
        const auto it = assets_.find(name);
        // The game may have decoded it already, or loaded another file under the name.
        if (it == assets_.end() || it->second.state != State::Queued) continue;
        const std::string path = it->second.path;
        const uint64_t generation = it->second.generation;
        it->second.state = State::Decoding;
        if (beforeDecode) {
            const auto hook = beforeDecode;
            lock.unlock();
            hook(name);
            lock.lock();
            if (stopping_) return;
        }
        decode(name, path, generation, lock);
    }
}

bool SdlAudio::deviceOpen() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return settled_; });
    return open_;
}

bool SdlAudio::silent() { return !deviceOpen(); }

int32_t SdlAudio::decodedLengthMs(const Mix_Chunk& chunk) const {
    const uint64_t frames = chunk.alen / static_cast<uint64_t>(frameBytes_);
    const uint64_t rate = static_cast<uint64_t>(frequency_);
    return static_cast<int32_t>(frames / rate * 1000 + frames % rate * 1000 / rate);
}

void SdlAudio::decode(const std::string& name, const std::string& path, uint64_t generation,
                      std::unique_lock<std::mutex>& lock) {
    const auto mine = assets_.find(name);
    if (mine == assets_.end() || mine->second.generation != generation) return;
    mine->second.state = State::Decoding;
    lock.unlock();
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    const std::string why = chunk ? std::string() : "cannot decode the sound " + path + ": " + Mix_GetError();
    const int32_t ms = chunk ? decodedLengthMs(*chunk) : 0;
    lock.lock();
    const auto it = assets_.find(name);
    if (it == assets_.end() || it->second.generation != generation) {
        // Let go or loaded again from another file while this one was decoded.
        if (chunk) Mix_FreeChunk(chunk);
    } else if (chunk) {
        it->second.chunk = chunk;
        it->second.lengthMs = ms;
        it->second.state = State::Ready;
    } else {
        it->second.state = State::Failed;
        it->second.lengthMs = 0;
        failures_.push_back({name, why});
    }
    changed_.notify_all();
}

SdlAudio::Asset* SdlAudio::readyAsset(const std::string& name, std::unique_lock<std::mutex>& lock) {
    changed_.wait(lock, [this] { return settled_; });
    for (;;) {
        const auto it = assets_.find(name);
        if (it == assets_.end()) return nullptr;
        Asset& asset = it->second;
        switch (asset.state) {
            case State::Ready:
                return &asset;
            case State::Failed:
                return nullptr;
            case State::Queued:
                // Its turn has not come: decoded here rather than after everything before it.
                decode(name, asset.path, asset.generation, lock);
                break;
            case State::Decoding:
                changed_.wait(lock);
                break;
        }
    }
}

bool SdlAudio::ready(const std::string& name) {
    std::lock_guard lock(mutex_);
    const auto it = assets_.find(name);
    return it != assets_.end() && (it->second.state == State::Ready || it->second.state == State::Failed);
}

void SdlAudio::release(Instance& instance) {
    if (instance.channel >= 0) channelHandle_[static_cast<size_t>(instance.channel)] = 0;
    instance.channel = -1;
    if (instance.part) Mix_FreeChunk(instance.part);  // frees the chunk, not the asset's sound
    instance.part = nullptr;
}

void SdlAudio::freeAsset(const std::string& name, std::unique_lock<std::mutex>& lock) {
    if (assets_.find(name) == assets_.end()) return;
    // Instances still reading this sound must go before it. Only the game's thread plays and
    // loads, so the asset stays while the lock is let go for the halts.
    std::vector<int> users;
    for (const auto& [handle, instance] : instances_) {
        if (instance.name == name) users.push_back(handle);
    }
    lock.unlock();
    for (int handle : users) stop(handle);
    lock.lock();
    const auto it = assets_.find(name);
    if (it == assets_.end()) return;
    // A decoding under way finds its generation gone and lets its result go.
    if (it->second.chunk) Mix_FreeChunk(it->second.chunk);
    assets_.erase(it);
}

bool SdlAudio::load(const std::string& name, const std::string& path, std::string& error) {
    const auto ms = audioFileLengthMs(path, error);
    if (!ms) return false;
    {
        std::unique_lock lock(mutex_);
        freeAsset(name, lock);
        Asset asset;
        asset.path = path;
        asset.lengthMs = *ms;
        asset.generation = nextGeneration_++;
        if (settled_ && !open_) {
            asset.state = State::Ready;
        } else {
            queue_.push_back(name);
        }
        assets_[name] = std::move(asset);
    }
    changed_.notify_all();
    return true;
}

int SdlAudio::play(const std::string& name, int32_t startMs) {
    Mix_Chunk* whole = nullptr;
    int32_t lengthMs = 0;
    {
        std::unique_lock lock(mutex_);
        const Asset* asset = readyAsset(name, lock);
        if (!open_ || !asset || !asset->chunk) return -1;
        // Only this thread lets a ready asset go, so its sound stays after the lock.
        whole = asset->chunk;
        lengthMs = asset->lengthMs;
    }

    Instance instance;
    instance.name = name;
    instance.startMs = std::clamp(startMs, 0, lengthMs);
    instance.lengthMs = lengthMs;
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
    std::unique_lock lock(mutex_);
    const Asset* asset = readyAsset(name, lock);
    return asset ? asset->lengthMs : 0;
}

void SdlAudio::poll() {
    std::vector<Failure> failures;
    {
        std::lock_guard lock(mutex_);
        failures.swap(failures_);
    }
    for (const Failure& f : failures) {
        if (onLoadFailed) onLoadFailed(f.name, f.error);
    }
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
