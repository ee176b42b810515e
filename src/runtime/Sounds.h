#pragma once
// Sounds of the artwork's library, played through the platform's audio: a playing instance has a
// position, can be stopped, and gives a notice when it reaches its end by itself.

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/Platform.h"

namespace rt {

class Sounds;

class SoundChannel {
public:
    // Milliseconds from the start of the sound, as it plays.
    int32_t position() const;
    void stop();
    bool playing() const;
    // Called once when the sound reaches its end by itself (not after `stop`).
    std::function<void()> onComplete;
    std::string sound;

private:
    friend class Sounds;
    Sounds* owner_ = nullptr;
    int handle_ = -1;
    int32_t stoppedAt_ = 0;
};

class Sounds {
public:
    explicit Sounds(platform::Audio* audio);
    ~Sounds();
    Sounds(const Sounds&) = delete;
    Sounds& operator=(const Sounds&) = delete;

    // Plays a sound once from `startMs`; null when the sound is unknown or cannot play.
    std::shared_ptr<SoundChannel> play(const std::string& name, int32_t startMs = 0);
    // Length of a sound in milliseconds, 0 when unknown.
    int32_t length(const std::string& name) const;
    platform::Audio* audio() const { return audio_; }

private:
    friend class SoundChannel;
    void ended(int handle);
    platform::Audio* audio_;
    std::map<int, std::weak_ptr<SoundChannel>> live_;
};

}  // namespace rt
