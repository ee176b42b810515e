/*
 * Starts library sounds and hands out channels that follow them by the platform's handle. The map
 * of live handles holds weak pointers, so dropping a channel does not stop its sound. A handle
 * leaves the map when it is stopped or ends, and the channel then answers from its stored
 * position.
 */
#include "runtime/Sounds.h"

namespace rt {

int32_t SoundChannel::position() const {
    if (owner_ && owner_->audio_ && handle_ >= 0 && owner_->audio_->playing(handle_)) return owner_->audio_->position(handle_);
    return stoppedAt_;
}

bool SoundChannel::playing() const { return owner_ && owner_->audio_ && handle_ >= 0 && owner_->audio_->playing(handle_); }

void SoundChannel::stop() {
    if (!playing()) return;
    stoppedAt_ = owner_->audio_->position(handle_);
    owner_->audio_->stop(handle_);
    // With the entry gone, a later end notice for this handle is ignored and `onComplete` is not
    // called.
    owner_->live_.erase(handle_);
    handle_ = -1;
}

Sounds::Sounds(platform::Audio* audio) : audio_(audio) {
    if (audio_) audio_->onEnd = [this](int handle) { ended(handle); };
}

Sounds::~Sounds() {
    if (audio_) audio_->onEnd = nullptr;
    for (auto& [h, w] : live_)
        if (auto c = w.lock()) c->owner_ = nullptr;
}

std::shared_ptr<SoundChannel> Sounds::play(const std::string& name, int32_t startMs) {
    if (!audio_) return nullptr;
    int h = audio_->play(name, startMs);
    if (h < 0) return nullptr;
    auto c = std::make_shared<SoundChannel>();
    c->owner_ = this;
    c->handle_ = h;
    c->sound = name;
    c->stoppedAt_ = startMs;
    live_[h] = c;
    return c;
}

int32_t Sounds::length(const std::string& name) const { return audio_ ? audio_->length(name) : 0; }

void Sounds::ended(int handle) {
    auto it = live_.find(handle);
    if (it == live_.end()) return;
    auto c = it->second.lock();
    live_.erase(it);
    if (!c) return;
    c->stoppedAt_ = audio_->length(c->sound);
    // Cleared before the callback, so inside it playing() is false and position() gives the full
    // length.
    c->handle_ = -1;
    if (c->onComplete) {
        // Runs from a copy, so the handler may replace or clear `onComplete` while it is running.
        auto fn = c->onComplete;
        fn();
    }
}

}  // namespace rt
