/*
 * Simulates playback by arithmetic on the given clock. Lengths are registered by name, a play
 * copies the length into an instance with a fixed end time, and queries compare that instance with
 * the clock. Ended instances stay in the map until a poll removes and reports them.
 */
#include "platform/headless/HeadlessAudio.h"

#include "platform/AudioFile.h"

#include <algorithm>

namespace platform {

HeadlessAudio::HeadlessAudio(Clock& clock) : clock_(clock) {}

bool HeadlessAudio::load(const std::string& name, const std::string& path, std::string& error) {
    const auto ms = audioFileLengthMs(path, error);
    if (!ms) return false;
    lengths_[name] = *ms;
    return true;
}

int HeadlessAudio::play(const std::string& name, int32_t startMs) {
    const auto asset = lengths_.find(name);
    if (asset == lengths_.end()) return -1;
    Instance instance;
    instance.lengthMs = asset->second;
    // With a length of 1000, a start of 1500 becomes 1000, so the instance ends at once and the
    // next poll reports it; `played` still records 1500.
    instance.startMs = std::clamp(startMs, 0, instance.lengthMs);
    instance.startedAt = clock_.nowMs();
    instance.endsAt = instance.startedAt + static_cast<uint64_t>(instance.lengthMs - instance.startMs);
    const int handle = nextHandle_++;
    instances_[handle] = instance;
    played.push_back({name, startMs});
    return handle;
}

int32_t HeadlessAudio::position(int handle) {
    const auto it = instances_.find(handle);
    if (it == instances_.end()) return 0;
    const Instance& instance = it->second;
    const uint64_t elapsed = clock_.nowMs() - instance.startedAt;
    const uint64_t left = static_cast<uint64_t>(instance.lengthMs - instance.startMs);
    // Starting at 200 of 1000, 300 ms later gives 500. The cap holds it at 1000 until the poll
    // removes the instance, after which the answer is 0.
    return instance.startMs + static_cast<int32_t>(std::min(elapsed, left));
}

void HeadlessAudio::stop(int handle) { instances_.erase(handle); }

bool HeadlessAudio::playing(int handle) {
    const auto it = instances_.find(handle);
    return it != instances_.end() && clock_.nowMs() < it->second.endsAt;
}

int32_t HeadlessAudio::length(const std::string& name) {
    const auto it = lengths_.find(name);
    return it == lengths_.end() ? 0 : it->second;
}

void HeadlessAudio::poll() {
    const uint64_t now = clock_.nowMs();
    std::vector<std::pair<uint64_t, int>> ended;  // (end time, handle)
    for (const auto& [handle, instance] : instances_) {
        if (instance.endsAt <= now) ended.emplace_back(instance.endsAt, handle);
    }
    // Pairs sort by end time, then handle: ends 500, 300, 500 for handles 1, 2, 3 give 2, 1, 3.
    std::sort(ended.begin(), ended.end());
    // Each instance is gone before its notice goes out, so a handler may play or stop freely;
    // an instance a handler stops before its own notice gets none.
    for (const auto& entry : ended) {
        if (instances_.erase(entry.second) == 0) continue;
        if (onEnd) onEnd(entry.second);
    }
}

}  // namespace platform
