#pragma once
// The game without a window: a deterministic clock and random numbers, injected input, sounds,
// requests and opened pages written down, and the surface written as PNG files. The automation
// script drives it one command a line.

#include <fstream>
#include <iosfwd>
#include <memory>
#include <string>

#include "app/Options.h"
#include "app/Program.h"
#include "app/TapLog.h"
#include "platform/FileStorage.h"
#include "platform/OwnedTempFolder.h"
#include "platform/headless/FixedLocale.h"
#include "platform/headless/HeadlessAds.h"
#include "platform/headless/HeadlessAudio.h"
#include "platform/headless/HeadlessBrowser.h"
#include "platform/headless/HeadlessClock.h"
#include "platform/headless/HeadlessDisplay.h"
#include "platform/headless/HeadlessHttp.h"
#include "platform/headless/SeededRandom.h"

namespace app {

// The headless recorder as a script answers it: every request is written down in `requests`
// and waits until an `answer` line answers it, oldest first; an answer given while nothing is
// waiting answers the next request sent. A request nobody answers waits, like a server that
// never answers. With `through` set (--real-http) requests are still written down and then
// really sent, and the script's answers are not used.
class ScriptedHttp : public platform::Http {
public:
    void send(const platform::HttpRequest& request, Answer onAnswer, Failure onError) override;
    void poll() override;

    struct Reply {
        bool fail = false;  // a transport error
        int status = 200;
        std::string body;
    };
    std::vector<platform::HttpRequest> requests;
    std::vector<Reply> replies;  // not yet used, oldest first
    platform::Http* through = nullptr;

private:
    struct Pending {
        Answer onAnswer;
        Failure onError;
    };
    std::vector<Pending> pending_;
};

class Headless {
public:
    explicit Headless(const Options& options);
    ~Headless();

    platform::HeadlessClock clock;
    platform::SeededRandom random;
    platform::HeadlessDisplay display;
    platform::HeadlessAudio audio;
    ScriptedHttp http;
    // --real-http: the game's requests go out through libcurl.
    std::unique_ptr<platform::Http> realHttp;
    platform::HeadlessBrowser browser;
    platform::FixedLocale locale;
    platform::HeadlessAds ads;
    std::unique_ptr<platform::FileStorage> storage;
    platform::Platform platform;
    std::unique_ptr<Program> program;

    bool start();
    // Runs a whole script; returns false if any line failed.
    bool run(std::istream& script, std::ostream& out, std::ostream& err);
    // Runs one line; returns false (after printing one error line on `err`) if it failed.
    bool command(const std::string& line, std::ostream& out, std::ostream& err);

    void waitTicks(int n);
    void waitMs(uint64_t ms);
    // Lets `ms` of real time pass, delivering network answers as they come; the game's clock
    // stands still.
    void sleepMs(uint64_t ms);
    // The stage point at the centre of the topmost visible object of that name or path.
    bool centreOf(const std::string& nameOrPath, rt::Point& where, rt::DisplayObject** found = nullptr);
    nlohmann::json dump();
    rt::DisplayObject& gameRoot();
    static nlohmann::json tree(const rt::DisplayObject& o);

private:
    void drain();
    std::unique_ptr<TapLog> tapLog_;
    std::unique_ptr<platform::OwnedTempFolder> tempSave_;  // without --save-dir
    uint64_t dumpedPixels_ = 0, dumpedFrames_ = 0;
};

// The built-in demo: plays a short session and writes its screenshots into `folder`.
int runHeadlessDemo(const Options& options);
int runHeadlessScript(const Options& options);
// --preview: one symbol of the artwork into a PNG.
int runPreview(const Options& options);

}  // namespace app
