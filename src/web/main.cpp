// Cat Hall in a browser: the page's program. It plays the game on the browser's platform, one
// step and one frame per animation frame, holding a frame back while pictures it needs are
// still being decoded and making rasters for the next rooms between frames. With ?demo=1 in the
// page's address it plays the headless demo's whole walkthrough instead, on the page's drawing
// and its localStorage, and leaves the result for the page to publish (window.cathallDemo).
// With ?walk=1 it plays the game as always and the same walkthrough waits on the title for a
// finger to make its moves (web/PageHands.h): the page says where the next tap goes and when
// the game is ready for it (window.cathallWalk), and publishes the result at the end.
#include <emscripten.h>

#include <algorithm>
#include <iostream>
#include <memory>
#include <string>

#include "app/GameState.h"
#include "app/Headless.h"
#include "app/ObjectByName.h"
#include "app/Options.h"
#include "app/Program.h"
#include "app/Walkthrough.h"
#include "platform/headless/FixedLocale.h"
#include "platform/headless/SeededRandom.h"
#include "platform/web/WebPlatform.h"
#include "runtime/Library.h"
#include "runtime/PictureArt.h"
#include "runtime/TextField.h"
#include "runtime/gfx/web/Browser.h"
#include "platform/web/Browser.h"
#include "scene/RoomPrewarm.h"
#include "shell/MainGame.h"
#include "web/PageHands.h"

EM_JS(char*, cathall_page_option, (const char* name), {
    var v = new URLSearchParams(location.search).get(UTF8ToString(name));
    if (v === null) return 0;
    var n = lengthBytesUTF8(v) + 1, p = _malloc(n);
    stringToUTF8(v, p, n);
    return p;
});

EM_JS(void, cathall_page_started, (), { if (Module.cathallStarted) Module.cathallStarted(); });

EM_JS(void, cathall_walk_done, (const char* json), {
    var result = JSON.parse(UTF8ToString(json));
    if (Module.cathallWalkDone) Module.cathallWalkDone(result);
});

EM_JS(void, cathall_demo_done, (const char* json), {
    var result = JSON.parse(UTF8ToString(json));
    window.cathallDemo = result;
    try { localStorage.setItem('cathall-demo-result', JSON.stringify(result)); } catch (e) {}
    if (Module.cathallDemoDone) Module.cathallDemoDone(result);
});

namespace {

std::string option(const char* name) {
    char* v = cathall_page_option(name);
    if (!v) return {};
    std::string s(v);
    free(v);
    return s;
}

constexpr const char* kAssets = "/assets";

struct Page {
    platform::WebClock clock;
    platform::SeededRandom random{static_cast<uint64_t>(cathall_random_seed())};
    platform::WebDisplay display;
    platform::WebAudio audio;
    platform::WebStorage storage;
    platform::WebHttp http;
    platform::WebBrowser browser;
    platform::WebLocale systemLocale;
    std::unique_ptr<platform::FixedLocale> fixedLocale;
    platform::WebAds ads;
    platform::Platform platform;
    std::unique_ptr<app::Program> program;
    std::unique_ptr<web::PageHands> walk;  // ?walk=1
    bool walkPublished = false;
};

Page* page = nullptr;

// The demo: the walkthrough on the headless platform's clock, drawn by the page's backend.
struct Demo {
    app::Options options;
    std::unique_ptr<app::Headless> headless;
    platform::WebStorage storage;
    rt::Library everything;  // every picture, decoded before the walkthrough starts
};

Demo* demo = nullptr;

// What the frames cost, for scripts/measure-web.mjs: the time each took, the longest a frame
// was held back waiting for pictures, and when the title was first shown (ms since the page's
// navigation began).
struct FrameCosts {
    // One frame's parts: the step (events, ticks), the drawing, the rasters made ahead.
    struct Frame {
        double at = 0, step = 0, draw = 0, ahead = 0;
        double total() const { return step + draw + ahead; }
    };
    std::vector<Frame> frames;
    double longestHold = 0, holdStart = -1, titleShownAt = -1;
};
FrameCosts costs;

void frame() {
    app::Program& program = *page->program;
    const double began = cathall_now_ms();
    // A frame waits while a picture it needs is decoded; once none is, it is drawn whole.
    if (cathall_svg_waiting() > 0) {
        if (costs.holdStart < 0) costs.holdStart = began;
        return;
    }
    if (costs.holdStart >= 0) {
        costs.longestHold = std::max(costs.longestHold, began - costs.holdStart);
        costs.holdStart = -1;
    }
    if (page->display.holding) {
        page->display.holding = false;
        program.renderer.drawAllAgain();
    }
    web::PageHands* walk = page->walk.get();
    if (walk) walk->beforeEvents();
    program.step(4);
    const double stepped = cathall_now_ms();
    if (cathall_svg_waiting() > 0) page->display.holding = true;
    program.draw();
    const double drawn = cathall_now_ms();
    if (cathall_svg_waiting() > 0) page->display.holding = true;
    if (walk) {
        // The walkthrough waits on the title, drawn whole, for its first move.
        if (!walk->begun() && !program.loading() && !page->display.holding &&
            program.root->frameNumber() == shell::MainGame::kTitle)
            walk->begin();
        if (walk->begun()) walk->afterStep(page->display.holding || cathall_svg_waiting() > 0);
        if (walk->ended() && !page->walkPublished) {
            page->walkPublished = true;
            cathall_walk_done(walk->result().dump().c_str());
        }
    }
    if (costs.titleShownAt < 0 && !page->display.holding && program.root->frameNumber() == shell::MainGame::kTitle)
        costs.titleShownAt = cathall_now_ms();
    // Rasters for the rooms next to the one shown, in what is left of a few milliseconds: none
    // in a frame that was long already (a fade's first frame).
    scene::RoomPrewarm::work(6 - (cathall_now_ms() - began));
    const double ended = cathall_now_ms();
    costs.frames.push_back({began, stepped - began, drawn - stepped, ended - drawn});
}

void playGame(bool walk) {
    page = new Page;
    platform::Platform& p = page->platform;
    p.clock = &page->clock;
    p.random = &page->random;
    p.display = &page->display;
    p.audio = &page->audio;
    p.storage = &page->storage;
    p.http = &page->http;
    p.browser = &page->browser;
    const std::string lang = option("lang");
    if (!lang.empty()) page->fixedLocale = std::make_unique<platform::FixedLocale>(lang);
    p.locale = page->fixedLocale ? static_cast<platform::Locale*>(page->fixedLocale.get()) : &page->systemLocale;
    p.ads = &page->ads;
    page->program = std::make_unique<app::Program>(p, kAssets);
    if (walk) page->walk = std::make_unique<web::PageHands>(*page->program, page->clock, kAssets);
    if (!page->program->start()) {
        std::cerr << "cathall: the game could not be made\n";
        return;
    }
    cathall_page_started();
    emscripten_set_main_loop(frame, 0, 0);
}

void finishDemo() {
    app::Headless& h = *demo->headless;
    h.program->renderer.drawAllAgain();
    app::Walkthrough walk(h, kAssets);
    const bool won = walk.playEveryCat();
    nlohmann::json result = {{"won", won && walk.failures.empty()},
                             {"pickups", walk.pickups},
                             {"failures", walk.failures},
                             {"state", h.dump()}};
    // The last picture on the page's canvas, for a look at the results screen.
    if (const platform::Frame f = h.display.lastFrame(); f.pixels)
        cathall_present(reinterpret_cast<const unsigned int*>(f.pixels), f.width, f.height, 0, 0, f.width, f.height);
    std::cout << "cathall: demo " << (result["won"].get<bool>() ? "won" : "failed") << " with " << walk.pickups
              << " pickups\n";
    for (auto& f : walk.failures) std::cerr << "cathall: demo: " << f << "\n";
    cathall_demo_done(result.dump().c_str());
}

void waitForPictures(void*) {
    if (cathall_svg_busy() > 0) {
        emscripten_async_call(waitForPictures, nullptr, 50);
        return;
    }
    finishDemo();
}

void playDemo() {
    demo = new Demo;
    app::Options& o = demo->options;
    o.headless = true;
    o.assets = kAssets;
    o.width = cathall_canvas_width();
    o.height = cathall_canvas_height();
    o.lang = option("lang");
    demo->headless = std::make_unique<app::Headless>(o);
    // The demo's record is the page's own, in localStorage, as a player's would be.
    demo->headless->platform.storage = &demo->storage;
    if (!demo->headless->start()) {
        cathall_demo_done(R"({"won":false,"failures":["the game could not be made"]})");
        return;
    }
    cathall_page_started();
    // The walkthrough plays without pausing for the browser, so every picture is decoded first.
    demo->everything.deferPictures = true;
    demo->everything.loadFolder(kAssets);
    for (auto& [name, symbol] : demo->everything.symbols())
        if (symbol.kind == rt::Symbol::Kind::Picture && symbol.picture.art) symbol.picture.art->ready();
    waitForPictures(nullptr);
}

}  // namespace

// The page's events, in device pixels of the canvas.
extern "C" {

EMSCRIPTEN_KEEPALIVE void cathall_event(int type, double x, double y, int pointerId, int key) {
    if (!page) return;
    platform::InputEvent e;
    e.type = static_cast<platform::InputEvent::Type>(type);
    e.x = x;
    e.y = y;
    e.pointerId = pointerId;
    e.key = static_cast<platform::InputEvent::KeyCode>(key);
    if (e.type == platform::InputEvent::Type::PointerUp && page->walk) page->walk->releaseArriving();
    if (e.type == platform::InputEvent::Type::Resize) {
        e.width = cathall_canvas_width();
        e.height = cathall_canvas_height();
    }
    page->display.push(e);
}

EMSCRIPTEN_KEEPALIVE void cathall_text_event(const char* text, int editing, int cursor) {
    if (!page) return;
    platform::InputEvent e;
    e.type = editing ? platform::InputEvent::Type::TextEditing : platform::InputEvent::Type::TextInput;
    e.text = text;
    e.cursor = cursor;
    page->display.push(e);
}

// Handles what came in at once, inside the browser's event (a tap on the name field must open
// the on-screen keyboard while the browser still counts it as the player's gesture).
EMSCRIPTEN_KEEPALIVE void cathall_handle_now() {
    if (!page || !page->program || cathall_svg_waiting() > 0) return;
    if (page->walk) page->walk->beforeEvents();
    page->program->handleEvents();
}

// ?walk=1: the walkthrough's next move, as web::PageHands::next gives it (JSON, valid until the
// next call).
EMSCRIPTEN_KEEPALIVE const char* cathall_walk_next() {
    static std::string answer;
    answer = page && page->walk ? page->walk->next().dump() : R"({"move":"none","ready":false})";
    return answer.c_str();
}

// What a test of the page asks: the game's state as the automation's dump begins it (the frame,
// the named texts shown and each part's state), and where on the canvas (device pixels) the
// centre of the topmost shown object of that name or path is (and its box, and for a text field
// its input method's composition), null when none is shown, as the automation's taps find it. The answer (JSON) stays valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* cathall_inspect(const char* name) {
    static std::string answer;
    nlohmann::json j = nlohmann::json::object();
    if (page && page->program && page->program->root) {
        app::Program& program = *page->program;
        j["state"] = app::gameState(program);
        j["at"] = nullptr;
        if (name && *name) {
            if (rt::DisplayObject* o = app::shownByName(program, name)) {
                const rt::Rect b = o->bounds();
                const rt::Point c = o->localToGlobal({b.x + b.width / 2, b.y + b.height / 2});
                const rt::Point tl = o->localToGlobal({b.x, b.y}), br = o->localToGlobal({b.right(), b.bottom()});
                j["at"] = {c.x, c.y};
                j["box"] = {tl.x, tl.y, br.x - tl.x, br.y - tl.y};
                // A text field's input-method composition, shown at its caret and not yet typed.
                if (auto* field = dynamic_cast<rt::TextField*>(o)) j["composition"] = field->composition();
            }
        }
        j["waiting"] = cathall_svg_waiting();
        // Pictures still to be made for the rooms next to this one, and drawings being decoded.
        j["preparing"] = scene::RoomPrewarm::pending() + static_cast<size_t>(cathall_svg_busy());
        j["rasterBytes"] = {rt::PictureArt::cachedBytes(), rt::PictureArt::cacheBudget()};
    }
    answer = j.dump();
    return answer.c_str();
}

// The frames' costs since the last reset, as JSON: how many, their median, 95th percentile and
// longest work (ms), the longest frame's parts and the five slowest frames' (when each began,
// ms since the navigation), the longest hold, and when the title was first shown.
EMSCRIPTEN_KEEPALIVE const char* cathall_frame_costs(int reset) {
    static std::string answer;
    std::vector<FrameCosts::Frame> f = costs.frames;
    std::sort(f.begin(), f.end(), [](const auto& a, const auto& b) { return a.total() < b.total(); });
    auto at = [&](double q) {
        return f.empty() ? 0.0 : f[std::min(f.size() - 1, static_cast<size_t>(q * (f.size() - 1) + 0.5))].total();
    };
    auto parts = [](const FrameCosts::Frame& x) {
        return nlohmann::json{{"at", x.at}, {"total", x.total()}, {"step", x.step}, {"draw", x.draw}, {"ahead", x.ahead}};
    };
    nlohmann::json slowest = nlohmann::json::array();
    for (size_t i = 0; i < 5 && i < f.size(); ++i) slowest.push_back(parts(f[f.size() - 1 - i]));
    answer = nlohmann::json{{"frames", f.size()}, {"median", at(0.5)}, {"p95", at(0.95)},
                            {"longest", f.empty() ? 0.0 : f.back().total()}, {"longestHold", costs.longestHold},
                            {"titleShownAt", costs.titleShownAt},
                            {"longestParts", f.empty() ? nlohmann::json{{"step", 0}, {"draw", 0}, {"ahead", 0}} : parts(f.back())},
                            {"slowest", slowest}}
                 .dump();
    if (reset) {
        costs.frames.clear();
        costs.longestHold = 0;
    }
    return answer.c_str();
}

EMSCRIPTEN_KEEPALIVE void cathall_http_answer(int id, int status, const char* body, size_t bytes) {
    if (page) page->http.arrived(id, status, std::string(body, bytes));
}
}

int main() {
    if (option("demo") == "1") playDemo();
    else playGame(option("walk") == "1");
    return 0;
}
