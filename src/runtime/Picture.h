#pragma once
// An instance of an SVG picture of the artwork. Taps on it go to the nearest interactive object
// above it, so a named picture stands inside a clip of its own.

#include <memory>

#include "runtime/DisplayObject.h"
#include "runtime/PictureArt.h"

namespace rt {

class Picture : public DisplayObject {
public:
    explicit Picture(std::shared_ptr<PictureArt> a) : art(std::move(a)) { className = "Picture"; }
    std::shared_ptr<PictureArt> art;

    Rect contentBounds() const override { return art ? art->box : Rect{}; }
    void drawContent(gfx::Canvas& canvas, double opacity) const override {
        if (art) art->draw(canvas, opacity);
    }
    bool hitContent(Point local) const override { return art && art->hit(local); }
    bool interactive() const override { return false; }
};

}  // namespace rt
