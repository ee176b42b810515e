#pragma once
// An instance of an SVG picture of the artwork. Taps on it go to the nearest interactive object
// above it, so a named picture stands inside a clip of its own.

#include <cmath>
#include <memory>

#include "runtime/DisplayObject.h"
#include "runtime/PictureArt.h"
#include "runtime/Stage.h"

namespace rt {

class Picture : public DisplayObject {
public:
    explicit Picture(std::shared_ptr<PictureArt> a) : art(std::move(a)) { className = "Picture"; }
    std::shared_ptr<PictureArt> art;

    Rect contentBounds() const override { return art ? art->box() : Rect{}; }
    void drawContent(gfx::Canvas& canvas, double opacity) const override {
        if (art) art->draw(canvas, opacity, changing_);
    }
    // Whether the scale it is drawn at changed since the frame before: a changing picture is drawn
    // from a shared raster at a rounded scale, a still one from a raster of its own scale. Every
    // renderer of one frame sees the same answer.
    void settle(const Matrix& device) const override {
        if (art) art->seen();
        const Stage* s = stage();
        const uint64_t frame = s ? s->ticksDone() * 1000003u + s->now() : 0;
        if (frame == settledAt_ && settledAt_ != 0) return;
        settledAt_ = frame;
        const double scale = device.scaleFactor();
        // (A turning picture's scale wobbles in the last digits: that is no change.)
        changing_ = drawnScale_ != 0 && std::abs(scale - drawnScale_) > 1e-6 * scale;
        drawnScale_ = scale;
    }
    // Which raster it is drawn from is part of its look.
    uint64_t contentVersion() const override { return changing_ ? 1 : 0; }
    gfx::IntRect opaqueArea(const Matrix& device) const override {
        return art ? art->opaqueArea(device, changing_) : gfx::IntRect{};
    }
    bool hitContent(Point local) const override { return art && art->hit(local); }
    bool interactive() const override { return false; }

private:
    mutable uint64_t settledAt_ = 0;
    mutable double drawnScale_ = 0;
    mutable bool changing_ = false;
};

}  // namespace rt
