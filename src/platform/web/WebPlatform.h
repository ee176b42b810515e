#pragma once
// The machine as a page in a browser sees it, behind the platform's interfaces: the canvas and
// its pointer, touch, keys, history and visibility events; WebAudio; localStorage; fetch;
// window.open; navigator.language. The page (src/web) makes one of each.

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "platform/Platform.h"

namespace platform {

class WebClock : public Clock {
public:
    WebClock();
    uint64_t nowMs() override;

private:
    double start_;
};

class WebDisplay : public Display {
public:
    int surfaceWidth() override;
    int surfaceHeight() override;
    int fullScreenWidth() override;
    void setFullscreen(bool on) override;
    bool fullscreen() override;
    // Copies the changed areas to the canvas; a picture drawn while it waited for pictures to be
    // decoded is not shown (see `holding`), and the next one is shown whole.
    void present(const Frame& frame, const std::vector<Area>& changed) override;
    std::vector<InputEvent> pollEvents() override;
    void startTextInput(int x, int y, int w, int h) override;
    void stopTextInput() override;
    std::string clipboardText() override { return {}; }
    void showHandCursor(bool hand) override;
    // The title's back leaves the page: the browser goes back past it.
    void quit() override;
    bool quitRequested() override { return false; }

    // Called by the page's event handlers.
    void push(const InputEvent& e) { events_.push_back(e); }
    // While true, frames are drawn but not shown.
    bool holding = false;

private:
    std::deque<InputEvent> events_;
    bool showWhole_ = true;
};

class WebAudio : public Audio {
public:
    bool load(const std::string& name, const std::string& path, std::string& error) override;
    int play(const std::string& name, int32_t startMs) override;
    int32_t position(int handle) override;
    void stop(int handle) override;
    bool playing(int handle) override;
    int32_t length(const std::string& name) override;
    void poll() override;

private:
    std::map<std::string, int32_t> lengths_;
};

// The app's files as localStorage entries "cathall/NAME": each write replaces the value whole
// in one step, so there is never half a record.
class WebStorage : public Storage {
public:
    std::optional<std::string> read(const std::string& name, uint64_t maxBytes = kMaxReadBytes) override;
    bool exists(const std::string& name) override;
    bool write(const std::string& name, const std::string& bytes) override;
    bool rename(const std::string& from, const std::string& to) override;
    std::string folder() override { return "localStorage"; }
    std::string reason() override { return reason_; }
    static std::string key(const std::string& name) { return "cathall/" + name; }

private:
    std::string reason_;
};

class WebHttp : public Http {
public:
    void send(const HttpRequest& request, Answer onAnswer, Failure onError) override;
    void poll() override;
    // An answer (status > 0) or a transport failure (status 0, `body` the reason), from the page.
    void arrived(int id, int status, std::string body);

private:
    struct Waiting {
        Answer onAnswer;
        Failure onError;
    };
    struct Arrived {
        int id, status;
        std::string body;
    };
    int next_ = 1;
    std::map<int, Waiting> waiting_;
    std::vector<Arrived> arrived_;
};

class WebBrowser : public Browser {
public:
    bool open(const std::string& url) override;
};

class WebLocale : public Locale {
public:
    std::string systemLanguage() override;
};

// No ad network in the page: the extension reports itself unsupported, and the game leaves
// adverts out.
class WebAds : public Ads {
public:
    bool supported() override { return false; }
    void initialise(const std::string&) override {}
    void showBanner(const std::string&, const std::string&) override {}
    void removeBanner() override {}
    void loadInterstitial(const std::string&, bool) override {}
};

}  // namespace platform
