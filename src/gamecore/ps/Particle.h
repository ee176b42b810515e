#pragma once
// One particle of an emitter: a picture at a point that moves along a heading, slows down over its
// life and fades out in ten steps through the shared alpha strip. Particles are linked into a
// ParticleList through `left` and `right`; the list owns the particles it holds.

#include <cstdint>
#include <memory>

#include "platform/Platform.h"
#include "runtime/BitmapData.h"
#include "runtime/Geometry.h"

#include "gamecore/ps/Variance.h"

namespace ps {

class Particle : public rt::Point {
public:
    // The fade strip's cells: kCells squares of kCellSize pixels side by side.
    static constexpr int kCells = 10;
    static constexpr int kCellSize = 64;

    // The mask through which every particle is copied: cell i has alpha floor(25.5 i) (0, 25, 51
    // ... 229). One for the whole program, made with the first particle.
    inline static std::shared_ptr<rt::BitmapData> alphaBitmapData;
    // The strip, made now if it is not made yet.
    static const std::shared_ptr<rt::BitmapData>& alphaStrip();
    // The side of a cell of the strip for a bitmap of `scale` device pixels to a unit: the
    // cell's side times the scale, fractions rounded up.
    static int cellSizeAt(double scale);
    // The strip for a bitmap of `scale` device pixels to a unit: cells of cellSizeAt(scale)
    // pixels side by side, each of the alpha of the strip's cell. The strip itself at a scale
    // of 1; made on first use for each scale and kept while the strip stays the same.
    static const rt::BitmapData& alphaStripAt(double scale);

    Particle(double x, double y, std::shared_ptr<rt::BitmapData> bitmapData);
    ~Particle();
    Particle(const Particle&) = delete;
    Particle& operator=(const Particle&) = delete;

    // The picture copied each tick; one picture may serve many particles. Expected to fit one
    // cell of the strip.
    std::shared_ptr<rt::BitmapData> bitmapData;
    uint32_t totalFrames = 1;  // life in ticks
    uint32_t currentFrame = 1;  // age
    double speed = 1;           // pixels per tick at birth
    double degree = -90;        // heading: 0 right, 90 down, -90 straight up

    // The list links. `right` holds the next particle; `left` only points back.
    Particle* left = nullptr;
    std::shared_ptr<Particle> right;

    // Moves x, y, totalFrames, speed and degree each by (r - 0.5) times the variance's field of the
    // same name, drawing one r from `random` per field in that order. The life is cut down to a
    // whole number of ticks, and never below 0.
    void adjust(const Variance& variance, platform::Random& random);
    // The same with the random numbers of the stage.
    void adjust(const Variance& variance);

    // The strip cell of the fade at the present age: 10 x (1 - currentFrame / totalFrames) to the
    // nearest whole number, halves upward, held within 0 (gone) and 9 (a young particle whose
    // value comes to 10 is drawn as 9). A particle of no life, or past it, is at 0.
    int cell() const;
    // Copies the whole picture into `target` with its top-left corner at (x, y), on the nearest
    // whole pixel, through the strip cell of the present age, blended over what is there.
    void draw(rt::BitmapData& target) const;
    // The same into a bitmap of `scale` device pixels to a unit, from `picture`, the particle's
    // picture made at that scale: at (x, y) times the scale on the nearest whole pixel, through
    // the strip at that scale. The change is not recorded: the pixels it changed are returned
    // for the caller to pass on to the target's touched() with others.
    gfx::IntRect paint(rt::BitmapData& target, const rt::BitmapData& picture, double scale) const;
};

}  // namespace ps
