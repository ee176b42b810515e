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
//
// Drawn straight into the frame instead (`drawsIntoFrame`), a tick only moves the particles and
// notes where each lands and at which step of its fade; the display then blends, for each, its
// picture faded beforehand to that step straight into the frame it draws. The bitmap is then
// let go of and stays empty, so a swarm costs no full-size picture to clear and lay over the
// frame, and each sparkle is blended once instead of twice.

#include <array>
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
    // Whether the particles are drawn straight into the display's frame rather than into the
    // bitmap (see above); set before the first tick.
    bool drawsIntoFrame = false;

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
    // Drawn into the frame, the content is the emitter's area at the device's scale, and what
    // changed is the boxes of the sparkles the last ticks moved, faded or took away.
    rt::Rect contentBounds() const override;
    uint64_t contentVersion() const override;
    bool contentChangedSince(uint64_t version, std::vector<rt::Rect>& parts) const override;

private:
    // Makes the bitmap again when the parent's device scale is not the one it was made at.
    void fitToDevice();
    // Clears what the last tick drew, and anything drawn into the bitmap since, adding it to
    // `changed`.
    void clearLastDrawing(std::vector<gfx::IntRect>& changed);
    // The particle's picture at the device scale.
    const rt::BitmapData& pictureAtScale(const rt::BitmapData& picture);
    // A picture faded to a step, and what of it is painted.
    struct Faded {
        std::unique_ptr<gfx::Surface> surface;
        std::vector<std::pair<int, int>> rows;  // the painted part of each row
        gfx::IntRect painted;                   // the box round what is not transparent
    };
    // The particle's picture at the device scale faded to a cell of the strip: the picture
    // copied through that cell, as drawing it into the bitmap would lay it; null when nothing of
    // it shows.
    const Faded* sprite(const rt::BitmapData& picture, int cell);
    // Before a tick places anything: drops the faded copies made from another strip, and the
    // oldest past a few pictures.
    void keepFewSprites();
    // Drawn into the frame: takes away the sparkles placed (their boxes go to `changed`), and
    // records a change of the boxes given.
    void forget(std::vector<gfx::IntRect>& changed);
    void changedInFrame(const std::vector<gfx::IntRect>& changed);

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
    // Drawn into the frame: each picture's faded copies, one a cell; where each sparkle of the
    // last tick lands (device pixels, from the emitter's corner); a version of those places and
    // the boxes that changed with each of the last few.
    struct Sprites {
        const rt::BitmapData* from;
        uint64_t version;
        std::array<std::unique_ptr<Faded>, Particle::kCells> cells;
        std::array<bool, Particle::kCells> made{};
    };
    std::vector<Sprites> sprites_;
    const rt::BitmapData* spriteStrip_ = nullptr;
    uint64_t spriteStripVersion_ = 0;
    std::vector<gfx::Canvas::SpriteAt> placed_;
    std::vector<gfx::IntRect> placedBoxes_;  // what each of them paints, within the area
    uint64_t placedVersion_;
    struct PlacedChange {
        uint64_t version;
        std::vector<gfx::IntRect> boxes;
    };
    std::vector<PlacedChange> placedChanges_;
};

}  // namespace ps
