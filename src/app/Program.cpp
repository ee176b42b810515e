#include "app/Program.h"

#include <cstdlib>
#include <chrono>
#include <iostream>

#include "app/Game.h"
#include "runtime/Memory.h"
#include "runtime/PictureArt.h"

namespace app {

Program::Program(platform::Platform& p, std::string assetsFolder)
    : platform(p), stage(*p.clock, *p.random), sounds(p.audio) {
    rt::returnLargeBlocksWhenFreed();
    library.folder = std::move(assetsFolder);
    library.reportPrefix = "cathall: ";
    if (const char* show = std::getenv("CATHALL_SHOW_REDRAW"); show && std::string(show) == "1") renderer.showRedraw = true;
    stage.sounds = &sounds;
    stage.surfaceWidth = p.display->surfaceWidth();
    stage.surfaceHeight = p.display->surfaceHeight();
    stage.fullScreenWidth = p.display->fullScreenWidth();
    stage.clipboardText = [this] { return platform.display->clipboardText(); };
    stage.onDefaultQuit = [this] {
        quitting = true;
        platform.display->quit();
    };
    stage.onTextInputChange = [this](bool on, rt::Rect r) {
        if (on) {
            platform.display->startTextInput(static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.width),
                                             static_cast<int>(r.height));
        } else {
            platform.display->stopTextInput();
        }
    };
}

Program::~Program() {
    // The game's objects go before the stage and the sounds they refer to.
    if (root) root->removeFromParent();
    root.reset();
}

bool Program::start() {
    registerGameClasses();
    // The first library file holds the loading screen: it is read at once, the game is made, and
    // the rest follows in the next steps while the loading screen shows its progress. Pictures
    // are parsed when a room first needs them, not here.
    library.deferPictures = true;
    library.beginLoading(library.folder);
    loading_ = library.loadNext();
    if (!loading_) finishLoading();
    root = makeGame(*this);
    if (!root) {
        for (auto& p : library.problems()) std::cerr << "cathall: artwork: " << p.str() << "\n";
        std::cerr << "cathall: the game could not be made from the artwork in " << library.folder << "\n";
        return false;
    }
    stage.addChild(root);
    reportProgress();
    if (!loading_) reportComplete();
    return true;
}

bool Program::loading() const { return loading_; }

void Program::finishLoading() {
    loading_ = false;
    library.checkClasses();
    expectArtwork(library);
    library.checkExpectations();
    for (auto& p : library.problems()) std::cerr << "cathall: artwork: " << p.str() << "\n";
    if (platform.audio) {
        for (auto& [name, path] : library.sounds()) {
            std::string error;
            if (!platform.audio->load(name, path, error)) std::cerr << "cathall: sound '" << name << "': " << error << "\n";
        }
    }
}

void Program::reportProgress() {
    rt::Event e;
    e.type = rt::EventType::Progress;
    e.bytesLoaded = library.bytesLoaded();
    e.bytesTotal = library.bytesTotal();
    stage.dispatch(e);
}

void Program::continueLoading() {
    if (!loading_) return;
    // As many library files as fit in a part of a frame, so that the loading screen keeps up.
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(20);
    bool more = library.loadNext();
    while (more && std::chrono::steady_clock::now() < until) more = library.loadNext();
    if (!more) finishLoading();
    reportProgress();
    if (!more) reportComplete();
}

void Program::reportComplete() {
    rt::Event e;
    e.type = rt::EventType::Complete;
    stage.dispatch(e);
}

namespace {
double msSince(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}
}  // namespace

void Program::step(int maxTicks) {
    const auto t0 = std::chrono::steady_clock::now();
    handleEvents();
    continueLoading();
    stage.update(maxTicks);
    deliverAnswers();
    lastCosts.stepMs = msSince(t0);
}

void Program::deliverAnswers() {
    if (platform.http) platform.http->poll();
    if (platform.audio) platform.audio->poll();
}

void Program::handleEvents() {
    bool moved = false;
    rt::Point pointer;
    for (auto& e : platform.display->pollEvents()) {
        if (onInput) onInput(e);
        if (e.type == platform::InputEvent::Type::Quit) {
            // The window closed: the game hears the app go away, as a phone's game hears it go to
            // the background (the music stops, the run in progress is kept as it stands).
            if (!quitting) {
                platform::InputEvent away;
                away.type = platform::InputEvent::Type::Deactivate;
                stage.handle(away);
            }
            quitting = true;
            continue;
        }
        if (e.type == platform::InputEvent::Type::Expose) {
            exposed_ = true;
            continue;
        }
        if (e.type == platform::InputEvent::Type::PointerMove && e.pointerId == 0) {
            moved = true;
            pointer = {e.x, e.y};
        }
        if (e.type == platform::InputEvent::Type::Resize) stage.fullScreenWidth = platform.display->fullScreenWidth();
        stage.handle(e);
    }
    if (moved) platform.display->showHandCursor(stage.pointerOverButton(pointer));
    if (platform.display->quitRequested()) quitting = true;
}

bool Program::draw() {
    const auto t0 = std::chrono::steady_clock::now();
    bool drew = renderer.render(stage);
    lastCosts.drawMs = msSince(t0);
    lastCosts.presentMs = 0;
    const size_t made = rt::PictureArt::rastersMadeOnDemand();
    lastCosts.rastersOnDemand = made - rastersBefore_;
    if (drew || exposed_) rastersBefore_ = made;
    // (A fade starts from the stage as drawn, never from the redraw outlines.)
    stage.shownFrame = renderer.drawnFrame();
    // A window that lost its picture is shown the last one again, though nothing changed.
    if (!drew && !exposed_) return false;
    // No changed areas: the window takes the whole picture.
    const bool whole = exposed_;
    exposed_ = false;
    const gfx::Surface* f = renderer.frame();
    std::vector<platform::Area> changed;
    if (drew && !whole)
        for (const gfx::IntRect& r : renderer.changed()) changed.push_back({r.x, r.y, r.width, r.height});
    const auto t1 = std::chrono::steady_clock::now();
    platform.display->present({f->pixels(), f->width(), f->height(), f->stride()}, changed);
    lastCosts.presentMs = msSince(t1);
    if (drew && onDrawn) onDrawn();
    return drew;
}

}  // namespace app
