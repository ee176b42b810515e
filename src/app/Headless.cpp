#include "app/Headless.h"
#include "app/Screenshot.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <chrono>
#include <cmath>
#include <thread>
#include <cstring>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iostream>
#include <sstream>

#include "app/GameState.h"
#include "app/ObjectByName.h"
#include "platform/OwnedTempFolder.h"
#include "platform/RegularFile.h"
#ifndef __EMSCRIPTEN__
#include "platform/sdl/CurlHttp.h"
#endif
#include "runtime/Clip.h"
#include "runtime/TextField.h"

namespace app {

namespace {
// A script is a text of commands; one of 64 MiB is no script.
constexpr uint64_t kMaxScriptBytes = 64u << 20;

// Runs of blanks give no empty words, and a blank line gives an empty list, which command takes as
// nothing to do.
std::vector<std::string> words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> w;
    for (std::string s; in >> s;) w.push_back(s);
    return w;
}

// stoll stops at the first character that is no digit, so "12px" would pass as 12; comparing the
// count of characters used with the length refuses it. Text without a number, or one out of range,
// throws and gives false. After a false, v may have been changed.
bool toInt(const std::string& s, long long& v) {
    try {
        size_t used = 0;
        v = std::stoll(s, &used);
        return used == s.size();
    } catch (...) {
        return false;
    }
}

// Spans of 0 to 10 and 5 to 20 give 5 to 10. Rectangles that merely touch, such as 0 to 10 and 10
// to 20, give an empty one, because the comparison is strict.
rt::Rect intersect(const rt::Rect& a, const rt::Rect& b) {
    const double l = std::max(a.x, b.x), t = std::max(a.y, b.y);
    const double r = std::min(a.right(), b.right()), d = std::min(a.bottom(), b.bottom());
    return r > l && d > t ? rt::Rect{l, t, r - l, d - t} : rt::Rect{};
}

}  // namespace

// The request is recorded in either case, so a dump lists it even when a real connection carries
// it. Without one, the callbacks wait here until poll finds a scripted reply.
void ScriptedHttp::send(const platform::HttpRequest& request, Answer onAnswer, Failure onError) {
    requests.push_back(request);
    if (through) {
        through->send(request, std::move(onAnswer), std::move(onError));
        return;
    }
    pending_.push_back({std::move(onAnswer), std::move(onError)});
}

void ScriptedHttp::poll() {
    if (through) {
        through->poll();
        return;
    }
    // As a real connection would, answers arrive on a poll after the send.
    while (!pending_.empty() && !replies.empty()) {
        // The oldest request gets the oldest reply. Both leave their lists before the callback
        // runs, so a callback may send again without upsetting the entry in hand; if a reply is
        // left, the new request is answered in this same loop.
        Pending p = std::move(pending_.front());
        pending_.erase(pending_.begin());
        Reply r = std::move(replies.front());
        replies.erase(replies.begin());
        if (r.fail) {
            if (p.onError) p.onError(platform::HeadlessHttp::kNoNetwork);
        } else if (p.onAnswer) {
            p.onAnswer(r.status, r.body);
        }
    }
}

Headless::Headless(const Options& o)
    : random(o.seed), display(o.width, o.height), audio(clock), locale(o.lang.empty() ? "en-US" : o.lang) {
    std::string dir = o.saveDir;
    if (dir.empty()) {
        // A fresh folder of this run's own, so that automation never reads an earlier run's
        // save nor shares one with another run. Those that killed runs left are swept here.
        tempSave_ = std::make_unique<platform::OwnedTempFolder>("cathall-save");
        dir = tempSave_->path;
        if (dir.empty()) {
            // The game still runs; it plays without saving and the store says why.
            const std::filesystem::path base = platform::tempBase();
            std::cerr << "cathall: cannot make a temporary save folder in " << base.string() << ": " << tempSave_->why
                      << "; this run saves nothing (--save-dir names a folder)\n";
            dir = (base / (platform::ownedName("cathall-save") + "XXXXXX")).string();
        }
    }
    storage = std::make_unique<platform::FileStorage>(dir);
    platform.clock = &clock;
    platform.random = &random;
    platform.display = &display;
    platform.audio = &audio;
    platform.storage = storage.get();
#ifndef __EMSCRIPTEN__
    if (o.realHttp) {
        realHttp = std::make_unique<platform::CurlHttp>();
        http.through = realHttp.get();
    }
#endif
    platform.http = &http;
    browser.works = !o.noBrowser;
    platform.browser = &browser;
    platform.locale = &locale;
    platform.ads = &ads;
    program = std::make_unique<Program>(platform, o.assets);
    if (o.showRedraw) program->renderer.showRedraw = true;
    if (!o.tapsFile.empty()) {
        tapLog_ = std::make_unique<TapLog>(o.tapsFile, std::cerr);
    }
}

Headless::~Headless() {
    // The game first, so that nothing writes into its save folder as the folder goes.
    program.reset();
    tempSave_.reset();
}

bool Headless::start() {
    if (!program->start()) return false;
    drain();
    return true;
}

// Takes in waiting input and answers without moving the clock or drawing.
void Headless::drain() {
    program->handleEvents();
    program->deliverAnswers();
}

// Each tick gets its own clock time, step and drawing, so nothing is merged or skipped, however
// large n is.
void Headless::waitTicks(int n) {
    for (int i = 0; i < n; ++i) {
        clock.set(program->stage.nextTickAt());
        program->step(1);
        program->draw();
    }
}

// With the clock at 1000, a wait of 100 and ticks due at 1040, 1080 and 1120, the loop runs the
// first two. The clock then goes to 1100 for a last step and drawing, so the program also sees the
// exact end of the wait. The loop relies on step moving nextTickAt forward.
void Headless::waitMs(uint64_t ms) {
    uint64_t target = clock.nowMs() + ms;
    while (program->stage.nextTickAt() <= target) {
        clock.set(program->stage.nextTickAt());
        program->step(1);
        program->draw();
    }
    clock.set(target);
    program->step(1);
    program->draw();
}

// Real time passes here while the game's clock stands still, which gives a real connection time to
// answer. Draining comes before the check of the time, so even 0 drains once, and whatever arrives
// during the last nap is still delivered.
void Headless::sleepMs(uint64_t ms) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    for (;;) {
        drain();
        const auto now = std::chrono::steady_clock::now();
        if (now >= until) break;
        std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(until - now, std::chrono::milliseconds(5)));
    }
}

rt::DisplayObject& Headless::gameRoot() {
    // Paths and the tree start at the game's outermost clip, the root of everything it shows.
    return app::gameRoot(*program);
}

bool Headless::centreOf(const std::string& name, rt::Point& where, rt::DisplayObject** found) {
    rt::DisplayObject* o = shownByName(*program, name);
    if (!o) return false;
    rt::Rect b = o->bounds();
    where = o->localToGlobal({b.x + b.width / 2, b.y + b.height / 2});
    if (found) *found = o;
    return true;
}

// Hidden objects are listed too, marked as not visible. The keys frame, text and children appear
// only where they apply.
nlohmann::json Headless::tree(const rt::DisplayObject& o) {
    nlohmann::json j;
    j["name"] = o.name;
    j["class"] = o.className;
    if (o.frameNumber() > 0) j["frame"] = o.frameNumber();
    j["visible"] = o.visible;
    if (auto* t = dynamic_cast<const rt::TextField*>(&o)) j["text"] = t->text;
    if (o.numChildren()) {
        j["children"] = nlohmann::json::array();
        for (auto& c : o.children()) j["children"].push_back(tree(*c));
    }
    return j;
}

nlohmann::json Headless::dump() {
    nlohmann::json j = gameState(*program);
    j["sounds"] = nlohmann::json::array();
    for (auto& s : audio.played) j["sounds"].push_back(s.name);
    audio.played.clear();
    j["requests"] = nlohmann::json::array();
    for (auto& r : http.requests)
        j["requests"].push_back({{"method", r.method}, {"url", r.url}, {"contentType", r.contentType}, {"body", r.body}});
    http.requests.clear();
    j["urls"] = browser.opened;
    browser.opened.clear();
    j["ads"] = ads.calls;
    ads.calls.clear();
    // What drawing cost since the last dump.
    j["repaint"] = {{"pixels", program->renderer.pixelsDrawn - dumpedPixels_},
                    {"frames", program->renderer.framesDrawn - dumpedFrames_}};
    dumpedPixels_ = program->renderer.pixelsDrawn;
    dumpedFrames_ = program->renderer.framesDrawn;
    return j;
}

bool Headless::command(const std::string& raw, std::ostream& out, std::ostream& err) {
    std::string line = raw.substr(0, raw.find('#'));
    auto w = words(line);
    if (w.empty()) return true;
    const std::string& cmd = w[0];
    auto fail = [&](const std::string& why) {
        err << "error: " << why << "\n";
        return false;
    };
    auto need = [&](size_t n, const char* form) { return w.size() == n ? true : fail(std::string("usage: ") + form); };
    using E = platform::InputEvent;
    auto press = [&](rt::Point p, E::Type t) {
        E e;
        e.type = t;
        e.x = p.x;
        e.y = p.y;
        display.inject(e);
    };
    auto tapAt = [&](rt::Point p) {
        if (tapLog_) tapLog_->write(std::lround(p.x), std::lround(p.y), clock.nowMs());
        press(p, E::Type::PointerDown);
        press(p, E::Type::PointerUp);
        drain();
    };

    if (cmd == "tap" || cmd == "dtap") {
        if (!need(2, cmd == "tap" ? "tap NAME" : "dtap NAME")) return false;
        rt::Point p;
        if (!centreOf(w[1], p)) return fail("no visible object is named '" + w[1] + "'");
        tapAt(p);
        if (cmd == "dtap") {
            waitMs(100);
            tapAt(p);
        }
        return true;
    }
    if (cmd == "swipe") {
        if (!need(4, "swipe NAME DX DY")) return false;
        long long dx, dy;
        if (!toInt(w[2], dx) || !toInt(w[3], dy) || dx < -1 || dx > 1 || dy < -1 || dy > 1)
            return fail("swipe directions are -1, 0 or 1");
        rt::Point p;
        rt::DisplayObject* o = nullptr;
        if (!centreOf(w[1], p, &o)) return fail("no visible object is named '" + w[1] + "'");
        // From the middle of the part that is on the screen: the bar, for one, reaches far
        // beyond it, and a swipe begun off the surface does nothing.
        rt::Rect on = o->globalMatrix().apply(o->bounds());
        rt::Rect screen{0, 0, static_cast<double>(display.surfaceWidth()), static_cast<double>(display.surfaceHeight())};
        if (const auto& window = gameRoot().scrollRect) screen = intersect(screen, gameRoot().globalMatrix().apply(*window));
        on = intersect(on, screen);
        if (on.empty()) return fail("nothing of '" + w[1] + "' is on the screen to swipe across");
        p = {on.x + on.width / 2, on.y + on.height / 2};
        const double reach = rt::Stage::kSwipeDistance * 3;
        press(p, E::Type::PointerDown);
        for (int i = 1; i <= 4; ++i)
            press({p.x + static_cast<double>(dx) * reach * i / 4, p.y + static_cast<double>(dy) * reach * i / 4}, E::Type::PointerMove);
        press({p.x + static_cast<double>(dx) * reach, p.y + static_cast<double>(dy) * reach}, E::Type::PointerUp);
        drain();
        return true;
    }
    if (cmd == "tapxy") {
        if (!need(3, "tapxy X Y")) return false;
        long long x, y;
        if (!toInt(w[1], x) || !toInt(w[2], y) || x < INT_MIN || x > INT_MAX || y < INT_MIN || y > INT_MAX)
            return fail("tapxy takes two whole numbers");
        tapAt({static_cast<double>(x), static_cast<double>(y)});
        return true;
    }
    if (cmd == "key") {
        if (!need(2, "key back|menu|exit|escape")) return false;
        E e;
        e.type = E::Type::Key;
        if (w[1] == "back") e.key = E::KeyCode::Back;
        else if (w[1] == "menu") e.key = E::KeyCode::Menu;
        else if (w[1] == "exit") e.key = E::KeyCode::Exit;
        else if (w[1] == "escape") e.key = E::KeyCode::Escape;
        else return fail("unknown key '" + w[1] + "' (back, menu, exit or escape)");
        display.inject(e);
        drain();
        return true;
    }
    if (cmd == "activate" || cmd == "deactivate") {
        if (!need(1, cmd.c_str())) return false;
        E e;
        e.type = cmd == "activate" ? E::Type::Activate : E::Type::Deactivate;
        display.inject(e);
        drain();
        return true;
    }
    if (cmd == "resize") {
        if (!need(3, "resize W H")) return false;
        long long x, y;
        if (!toInt(w[1], x) || !toInt(w[2], y) || x <= 0 || y <= 0 || x > INT_MAX || y > INT_MAX)
            return fail("resize takes a width and a height in pixels");
        int width = static_cast<int>(x), height = static_cast<int>(y);
        if (platform::capSurfaceSize(width, height))
            err << "cathall: resize " << x << " " << y << " is larger than the game draws; it uses " << width << " "
                << height << "\n";
        display.resize(width, height);
        drain();
        return true;
    }
    if (cmd == "type") {
        if (w.size() < 2) return fail("usage: type NAME TEXT");
        // The text is the rest of the line after the name, as typed.
        size_t at = line.find(w[1], line.find("type") + 4) + w[1].size();
        std::string text = at < line.size() ? line.substr(at + 1) : "";
        while (!text.empty() && (text.back() == '\r' || text.back() == '\n')) text.pop_back();
        rt::DisplayObject* o = nullptr;
        rt::Point p;
        if (!centreOf(w[1], p, &o)) return fail("no visible object is named '" + w[1] + "'");
        auto* field = dynamic_cast<rt::TextField*>(o);
        if (!field || !field->input) return fail("'" + w[1] + "' is no input text field");
        program->stage.focus(field);
        field->text.clear();
        field->insertText(text);
        drain();
        return true;
    }
    if (cmd == "wait" || cmd == "waitms") {
        if (!need(2, cmd == "wait" ? "wait N" : "waitms N")) return false;
        long long n;
        if (!toInt(w[1], n) || n < 0 || n > INT_MAX) return fail(cmd + " takes a whole number from 0 to 2147483647");
        if (cmd == "wait") waitTicks(static_cast<int>(n));
        else waitMs(static_cast<uint64_t>(n));
        return true;
    }
    if (cmd == "answer") {
        // answer STATUS BODY (the body is the rest of the line, '#' included) | answer fail
        if (w.size() == 2 && w[1] == "fail") {
            http.replies.push_back({true, 0, {}});
        } else {
            long long status;
            if (w.size() < 2 || !toInt(w[1], status) || status < 100 || status > 599)
                return fail("usage: answer STATUS BODY | answer fail");
            size_t at = raw.find(w[1], raw.find("answer") + 6) + w[1].size();
            std::string body = at < raw.size() ? raw.substr(at + 1) : "";
            while (!body.empty() && (body.back() == '\r' || body.back() == '\n')) body.pop_back();
            http.replies.push_back({false, static_cast<int>(status), body});
        }
        drain();
        return true;
    }
    if (cmd == "sleep") {
        if (!need(2, "sleep MS")) return false;
        long long n;
        if (!toInt(w[1], n) || n < 0 || n > 600000) return fail("sleep takes milliseconds from 0 to 600000");
        sleepMs(static_cast<uint64_t>(n));
        return true;
    }
    if (cmd == "shot") {
        if (!need(2, "shot FILE")) return false;
        program->draw();
        std::string error;
        if (!writeScreenshot(display.lastFrame(), display.surfaceWidth(), display.surfaceHeight(), w[1], error)) return fail("cannot write " + w[1] + ": " + error);
        return true;
    }
    if (cmd == "dump") {
        out << dump().dump() << std::endl;
        return true;
    }
    if (cmd == "tree") {
        if (w.size() > 2) return fail("usage: tree [NAME]");
        rt::DisplayObject* o = &gameRoot();
        if (w.size() == 2) {
            rt::Point p;
            if (!centreOf(w[1], p, &o)) {
                o = w[1].find('/') != std::string::npos ? byPath(gameRoot(), w[1]) : program->stage.find(w[1]);
                if (!o) return fail("no object is named '" + w[1] + "'");
            }
        }
        out << tree(*o).dump() << std::endl;
        return true;
    }
    return fail("unknown command '" + cmd + "'");
}

// A failed line makes the result false but does not stop the script; a program that is quitting
// does, and the remaining lines are not read.
bool Headless::run(std::istream& script, std::ostream& out, std::ostream& err) {
    bool ok = true;
    for (std::string line; std::getline(script, line);) {
        if (!command(line, out, err)) ok = false;
        if (program->quitting) break;
    }
    return ok;
}

int runHeadlessScript(const Options& o) {
    // A script file is read whole before the game starts, through the same checks as every
    // other file from outside: a folder, a pipe or a device given by mistake is refused, not
    // read as an empty script.
    std::string text, why;
    if (o.script != "-" && !platform::readRegularFile(o.script, kMaxScriptBytes, text, why)) {
        std::cerr << "cathall: cannot read the script " << o.script << ": " << why << "\n";
        return 2;
    }
    Headless h(o);
    if (!h.start()) return 2;
    // A line that fails prints its error and the script goes on; the run itself succeeds.
    if (o.script == "-") {
        h.run(std::cin, std::cout, std::cerr);
        return 0;
    }
    std::istringstream in(text);
    h.run(in, std::cout, std::cerr);
    return 0;
}

}  // namespace app
