#pragma once
// The demo's outermost clip: holds the scene and the captions, and scales the 1136 x 640 design
// to fit the surface.

#include "runtime/Clip.h"
#include "runtime/TextField.h"

namespace demo {

class DemoScene;

class DemoMain : public rt::Clip {
public:
    static constexpr double kDesignWidth = 1136, kDesignHeight = 640;
    explicit DemoMain(const rt::ClipInit& init);
    ~DemoMain() override;

    DemoScene* scene = nullptr;
    rt::TextField* status = nullptr;
    bool active = true;
    // Fits the design to the stage's surface, centred.
    void layout();
    void setActive(bool on);

private:
    rt::ListenerId resizeListener_ = 0, activeListener_ = 0, inactiveListener_ = 0;
};

}  // namespace demo
