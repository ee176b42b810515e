#pragma once
// A bitmap display object that draws a swarm of particles. While started, each frame tick clears
// the bitmap, moves every particle a step along its heading (the step shrinking to nothing over
// its life), draws it faded by its age, and unlinks the particles whose life is over. The first
// tick that finds no particle left calls `onDone`, once.
//
// The bitmap is made at the resolution it is shown at: as many pixels to a unit as its parent
// has device pixels to a unit, the emitter itself scaled by the inverse, so that each pixel lands
// on one device pixel and the display never scales it. A tick clears only what the last one drew
// (and whatever else was drawn into the bitmap since), and tells the bitmap which boxes changed,
// so that the display draws those again and nothing else.

#include <functional>
#include <memory>
#include <vector>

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

    // The area the particles are drawn in, in the emitter's units: (0, 0, width, height). As a
    // field it stands in for the display object's bounds(); reach those as
    // DisplayObject::bounds().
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
    // Device pixels to one of the emitter's units, which its bitmap is made at; 1 before it is
    // on the display.
    double deviceScale() const { return scale_; }

    // Only the boxes the last tick drew hold anything: they alone are drawn, when they land on
    // whole device pixels; otherwise, or when something else drew into the bitmap, all of it.
    void drawContent(gfx::Canvas& canvas, double alpha) const override;
    // Sparkles are only seen: taps go through them to what lies below.
    bool hitContent(rt::Point /*local*/) const override { return false; }
    bool interactive() const override { return false; }

private:
    // Makes the bitmap again when the parent's device scale is not the one it was made at.
    void fitToDevice();
    // Clears what the last tick drew, and anything drawn into the bitmap since, adding it to
    // `changed`.
    void clearLastDrawing(std::vector<gfx::IntRect>& changed);
    // The particle's picture at the device scale.
    const rt::BitmapData& pictureAtScale(const rt::BitmapData& picture);

    rt::Stage* tickStage_ = nullptr;
    rt::TimerId tickId_ = 0;
    double scale_ = 1;
    // What the last tick drew, in bitmap pixels, and the bitmap and version it left.
    std::vector<gfx::IntRect> drawn_;
    std::vector<gfx::IntRect> shown_;  // the same merged into a few
    const rt::BitmapData* drawnInto_ = nullptr;
    uint64_t drawnVersion_ = 0;
    // The particles' pictures made at the device scale, found by the picture and its version.
    struct ScaledPicture {
        const rt::BitmapData* from;
        uint64_t version;
        std::shared_ptr<rt::BitmapData> picture;
    };
    std::vector<ScaledPicture> pictures_;
};

}  // namespace ps
