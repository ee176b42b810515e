#include "platform/web/WebPlatform.h"

#include <cstdlib>

#include "platform/AudioFile.h"
#include "platform/LanguageCode.h"
#include "platform/RegularFile.h"
#include "platform/web/Browser.h"

namespace platform {

namespace {
// A string the page allocated with malloc, taken over; nullopt for a null pointer.
std::optional<std::string> taken(char* p) {
    if (!p) return std::nullopt;
    std::string s(p);
    std::free(p);
    return s;
}
}  // namespace

WebClock::WebClock() : start_(cathall_now_ms()) {}

uint64_t WebClock::nowMs() {
    const double ms = cathall_now_ms() - start_;
    return ms > 0 ? static_cast<uint64_t>(ms) : 0;
}

int WebDisplay::surfaceWidth() { return cathall_canvas_width(); }
int WebDisplay::surfaceHeight() { return cathall_canvas_height(); }
int WebDisplay::fullScreenWidth() { return cathall_screen_width(); }
void WebDisplay::setFullscreen(bool on) { cathall_set_fullscreen(on ? 1 : 0); }
bool WebDisplay::fullscreen() { return cathall_fullscreen() != 0; }

void WebDisplay::present(const Frame& frame, const std::vector<Area>& changed) {
    if (holding) {
        showWhole_ = true;
        return;
    }
    const auto* px = reinterpret_cast<const unsigned int*>(frame.pixels);
    if (showWhole_ || frame.width != cathall_canvas_width() || frame.height != cathall_canvas_height()) {
        cathall_present(px, frame.width, frame.height, 0, 0, frame.width, frame.height);
        showWhole_ = false;
        return;
    }
    for (const Area& a : changed) cathall_present(px, frame.width, frame.height, a.x, a.y, a.width, a.height);
}

std::vector<InputEvent> WebDisplay::pollEvents() {
    std::vector<InputEvent> out(events_.begin(), events_.end());
    events_.clear();
    for (const InputEvent& e : out)
        if (e.type == InputEvent::Type::Resize || e.type == InputEvent::Type::Expose) showWhole_ = true;
    return out;
}

void WebDisplay::startTextInput(int x, int y, int w, int h) { cathall_text_input(1, x, y, w, h); }
void WebDisplay::stopTextInput() { cathall_text_input(0, 0, 0, 0, 0); }
void WebDisplay::showHandCursor(bool hand) { cathall_hand_cursor(hand ? 1 : 0); }
void WebDisplay::quit() { cathall_leave(); }

bool WebAudio::load(const std::string& name, const std::string& path, std::string& error) {
    std::string data, why;
    if (!readRegularFile(path, kMaxSoundFileBytes, data, why)) {
        error = "the sound file " + path + " cannot be read: " + why;
        return false;
    }
    if (auto ms = audioLengthMs(data, why)) lengths_[name] = *ms;
    cathall_audio_load(name.c_str(), reinterpret_cast<const unsigned char*>(data.data()), data.size());
    return true;
}

int WebAudio::play(const std::string& name, int32_t startMs) { return cathall_audio_play(name.c_str(), startMs); }
int32_t WebAudio::position(int handle) { return static_cast<int32_t>(cathall_audio_position(handle)); }
void WebAudio::stop(int handle) { cathall_audio_stop(handle); }
bool WebAudio::playing(int handle) { return cathall_audio_playing(handle) != 0; }

int32_t WebAudio::length(const std::string& name) {
    auto it = lengths_.find(name);
    return it == lengths_.end() ? 0 : it->second;
}

void WebAudio::poll() {
    for (int h = cathall_audio_ended(); h >= 0; h = cathall_audio_ended())
        if (onEnd) onEnd(h);
}

std::optional<std::string> WebStorage::read(const std::string& name, uint64_t maxBytes) {
    auto v = taken(cathall_storage_get(key(name).c_str()));
    if (!v) {
        reason_ = "localStorage holds no " + key(name);
    } else if (v->size() > maxBytes) {
        reason_ = key(name) + " is larger than " + std::to_string(maxBytes) + " bytes";
        return std::nullopt;
    }
    return v;
}

bool WebStorage::exists(const std::string& name) { return taken(cathall_storage_get(key(name).c_str())).has_value(); }

bool WebStorage::write(const std::string& name, const std::string& bytes) {
    if (cathall_storage_set(key(name).c_str(), bytes.data(), bytes.size())) return true;
    reason_ = "the browser refused to store " + key(name) + " (storage full or turned off)";
    return false;
}

bool WebStorage::rename(const std::string& from, const std::string& to) {
    if (exists(to)) {
        reason_ = "localStorage already holds " + key(to);
        return false;
    }
    auto v = read(from);
    if (!v) return false;
    if (!write(to, *v)) return false;
    cathall_storage_remove(key(from).c_str());
    return true;
}

void WebHttp::send(const HttpRequest& request, Answer onAnswer, Failure onError) {
    const int id = next_++;
    waiting_[id] = {std::move(onAnswer), std::move(onError)};
    cathall_http_send(id, request.method.c_str(), request.url.c_str(), request.contentType.c_str(), request.body.data(),
                      request.body.size());
}

void WebHttp::arrived(int id, int status, std::string body) { arrived_.push_back({id, status, std::move(body)}); }

void WebHttp::poll() {
    std::vector<Arrived> now;
    now.swap(arrived_);
    for (Arrived& a : now) {
        auto it = waiting_.find(a.id);
        if (it == waiting_.end()) continue;
        Waiting w = std::move(it->second);
        waiting_.erase(it);
        if (a.status > 0) {
            if (w.onAnswer) w.onAnswer(a.status, a.body);
        } else if (w.onError) {
            w.onError(a.body);
        }
    }
}

bool WebBrowser::open(const std::string& url) { return cathall_open_url(url.c_str()) != 0; }

std::string WebLocale::systemLanguage() { return gameLanguage(taken(cathall_language()).value_or("en-US")); }

}  // namespace platform
