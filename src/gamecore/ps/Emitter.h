#pragma once
// A bitmap display object that draws a swarm of particles. While started, each frame tick clears
// the bitmap, moves every particle a step along its heading (the step shrinking to nothing over
// its life), draws it faded by its age, and unlinks the particles whose life is over. The first
// tick that finds no particle left calls `onDone`, once.

#include <functional>
#include <memory>

#include "platform/Platform.h"
#include "runtime/Bitmap.h"
#include "runtime/Geometry.h"
#include "runtime/Timers.h"

#include "gamecore/ps/Particle.h"
#include "gamecore/ps/ParticleList.h"
#include "gamecore/ps/Variance.h"

namespace rt {
class Stage;
}

namespace ps {

class Emitter : public rt::Bitmap {
public:
    // A transparent bitmap of the size, in whole pixels (fractions rounded up).
    Emitter(double width, double height);
    ~Emitter() override;

    // The area cleared each tick: (0, 0, width, height). As a field it stands in for the display
    // object's bounds(); reach those as DisplayObject::bounds().
    rt::Rect bounds;
    ParticleList particles;
    // The spread given to each particle as it is appended.
    Variance variance;
    // Called on the first tick that finds no particle, then cleared; it may set itself again, stop
    // the emitter or take it off the display.
    std::function<void()> onDone;
    // Where the spread's random numbers come from; the stage's when null.
    platform::Random* random = nullptr;

    // Begins ticking with the frame ticks of the stage the emitter is on, or of the program's stage
    // when it is not on the display yet. Starting a started emitter changes nothing.
    void start();
    // Clears the bitmap, drops every particle and stops ticking.
    void stop();
    bool started() const { return tickStage_ != nullptr; }
    // Gives the particle the emitter's spread and links it at the end of the list.
    void append(std::shared_ptr<Particle> p);
    // One tick of the emitter, as the stage runs it while started.
    void tick();

    // Sparkles are only seen: taps go through them to what lies below.
    bool hitContent(rt::Point /*local*/) const override { return false; }
    bool interactive() const override { return false; }

private:
    rt::Stage* tickStage_ = nullptr;
    rt::TimerId tickId_ = 0;
};

}  // namespace ps
