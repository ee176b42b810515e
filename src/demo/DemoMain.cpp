/*
 * Holds the demo's scene and caption and keeps them fitted to the surface. Arriving on the stage
 * lays the clip out and adds three stage listeners; leaving removes them by their stored ids.
 * Later resizes run the layout again.
 */
#include "demo/DemoMain.h"

#include <algorithm>

#include "demo/DemoScene.h"
#include "runtime/Stage.h"

namespace demo {

DemoMain::DemoMain(const rt::ClipInit& init) : rt::Clip(init) {
    scene = child<DemoScene>("scene");
    status = child<rt::TextField>("status");
    if (scene) scene->showStatus();
    on(rt::EventType::Added, [this](rt::Event& e) {
        // Ignores events about other objects, which would add the listeners twice and lose the
        // first ids.
        if (e.target != this) return;
        layout();
        resizeListener_ = stage()->on(rt::EventType::Resize, [this](rt::Event&) { layout(); });
        activeListener_ = stage()->on(rt::EventType::Activate, [this](rt::Event&) { setActive(true); });
        inactiveListener_ = stage()->on(rt::EventType::Deactivate, [this](rt::Event&) { setActive(false); });
    });
    on(rt::EventType::Removed, [this](rt::Event& e) {
        if (e.target != this || !stage()) return;
        for (rt::ListenerId* id : {&resizeListener_, &activeListener_, &inactiveListener_}) {
            stage()->off(*id);
            *id = 0;
        }
    });
}

DemoMain::~DemoMain() = default;

void DemoMain::setActive(bool on) {
    active = on;
    // The cat holds still while nobody watches, and carries on where it was.
    if (auto* cat = dynamic_cast<rt::Clip*>(find("cat"))) {
        if (on) {
            cat->play();
        } else {
            cat->stop();
        }
    }
}

void DemoMain::layout() {
    rt::Stage* s = stage();
    if (!s) return;
    // The smaller ratio keeps the whole design visible. A 2272 x 1536 surface gives min(2, 2.4) =
    // 2, so `x` is 0 and `y` is (1536 - 1280) / 2 = 128.
    double k = std::min(s->surfaceWidth / kDesignWidth, s->surfaceHeight / kDesignHeight);
    setScale(k);
    x = (s->surfaceWidth - kDesignWidth * k) / 2;
    y = (s->surfaceHeight - kDesignHeight * k) / 2;
    scrollRect = rt::Rect{0, 0, kDesignWidth, kDesignHeight};
}

}  // namespace demo
