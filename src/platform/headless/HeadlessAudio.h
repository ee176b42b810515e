#pragma once
// Sound without a sound card: nothing is heard, but every instance starts, runs and ends on the
// given clock exactly as it would on a device, and every play is written down.

#include "platform/Platform.h"

#include <map>
#include <string>
#include <vector>

namespace platform {

struct PlayedSound {
    std::string name;
    int32_t startMs = 0;
    bool operator==(const PlayedSound&) const = default;
};

class HeadlessAudio : public Audio {
public:
    explicit HeadlessAudio(Clock& clock);

    // Reads the file's header for its length (WAV or Ogg); the sound itself is not decoded.
    bool load(const std::string& name, const std::string& path, std::string& error) override;
    // Starts an instance that ends (length - startMs) after now. Unknown assets return -1 and
    // are not recorded in `played`.
    int play(const std::string& name, int32_t startMs) override;
    int32_t position(int handle) override;
    void stop(int handle) override;
    // True from `play` until the clock reaches the instance's end.
    bool playing(int handle) override;
    int32_t length(const std::string& name) override;
    // Delivers `onEnd` for every instance whose end the clock has reached, earliest end first
    // (instances ending together in the order they were played).
    void poll() override;

    // Registers an asset by its length alone, for tests that need no file.
    void add(const std::string& name, int32_t lengthMs) { lengths_[name] = lengthMs; }

    // Every successful play, oldest first; the automation's dump takes them out.
    std::vector<PlayedSound> played;

private:
    struct Instance {
        int32_t startMs = 0;
        int32_t lengthMs = 0;
        uint64_t startedAt = 0;  // clock time of the play
        uint64_t endsAt = 0;
    };

    Clock& clock_;
    std::map<std::string, int32_t> lengths_;
    std::map<int, Instance> instances_;  // by handle, which grows with each play
    int nextHandle_ = 1;
};

}  // namespace platform
