#pragma once
// A parsed vector drawing (an SVG file of the artwork): its size, its elements by id, how far
// an element reaches, and rendering of the whole drawing or one element into a Surface. The
// drawing backend parses and renders; a VectorArt may be used from any one thread at a time.

#include <memory>
#include <string>

#include "runtime/Geometry.h"
#include "runtime/gfx/Surface.h"

namespace gfx {

class VectorArt {
public:
    // Parses the file; null with the reason in `error` when it is not a drawing the backend reads.
    static std::unique_ptr<VectorArt> open(const std::string& path, std::string& error);
    ~VectorArt();
    VectorArt(const VectorArt&) = delete;
    VectorArt& operator=(const VectorArt&) = delete;

    // The drawing's size in design pixels (its width and height, or else its viewBox); false
    // when it gives neither.
    bool size(double& width, double& height) const;
    // Whether an element has the id `id` (without "#").
    bool hasElement(const std::string& id) const;
    // The area the element `id` may paint, in the drawing's coordinates, for a drawing shown at
    // `width` x `height`; false with the reason in `error`. It can reach beyond the pixels really
    // painted (a thin straight stroke may stretch it back to the drawing's origin).
    bool measure(const std::string& id, double width, double height, rt::Rect& area, std::string& error) const;
    // Whether the drawing (or only its element `id` when not empty) can be rendered at once. A
    // backend that must prepare a drawing first (the browser decodes it, and cannot be waited
    // for) says no until it has, and starts on it when asked; `ahead` when it is wanted for a
    // later frame rather than the one being drawn.
    bool ready(const std::string& id, bool ahead = false) const;
    // Renders the drawing shown at `width` x `height` (or only its element `id` when not empty)
    // into `target`, blending over, with `m` mapping the drawing's coordinates to its pixels.
    void render(Surface& target, const rt::Matrix& m, const std::string& id, double width, double height) const;

    struct Native;

private:
    VectorArt() = default;
    Native* native_ = nullptr;
};

}  // namespace gfx
