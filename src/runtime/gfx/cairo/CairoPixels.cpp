// The whole-pixel work of surfaces: fills and copies straight through pixman, the rasteriser
// under Cairo, with no Cairo context, pattern or clip to set up per call. The pixman image of a
// surface is made once and kept with it.
#include <algorithm>
#include <memory>

#include "runtime/gfx/Surface.h"
#include "runtime/gfx/cairo/Native.h"

namespace gfx {

namespace {

// The pixman image over the surface's own pixels, made on first use. Cairo's pending drawing
// has landed once the caller flushed the surface.
pixman_image_t* imageOf(const Surface& s) {
    Surface::Native& n = *s.native();
    if (!n.pixman.image) {
        cairo_surface_t* cs = n.surface;
        n.pixman.image = pixman_image_create_bits_no_clear(
            PIXMAN_a8r8g8b8, s.width(), s.height(), reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(cs)),
            s.stride());
    }
    return n.pixman.image;
}

// A mask of one alpha everywhere, one for each alpha, made on first use and kept for the run.
pixman_image_t* solidMask(uint8_t alpha) {
    static pixman_image_t* made[256] = {};
    if (!made[alpha]) {
        const pixman_color_t c{0, 0, 0, static_cast<uint16_t>(alpha * 257)};
        made[alpha] = pixman_image_create_solid_fill(&c);
    }
    return made[alpha];
}

}  // namespace

void Surface::fill(const IntRect& area, uint32_t premultiplied) {
    const IntRect a = area.intersected({0, 0, width_, height_});
    if (a.empty()) return;
    cairo_surface_flush(native_->surface);
    pixman_image_t* image = imageOf(*this);
    pixman_fill(pixman_image_get_data(image), stride_ / 4, 32, a.x, a.y, a.width, a.height, premultiplied);
    cairo_surface_mark_dirty_rectangle(native_->surface, a.x, a.y, a.width, a.height);
}

namespace {

// Both composites: `source` through `mask` (a surface from the mask point on) or through one
// `alpha`, over or instead of the pixels of `to`; both surfaces clipped. Returns what it wrote.
IntRect compositeInto(Surface& to, const Surface& source, const IntRect& from, int toX, int toY, const Surface* mask,
                      int maskX, int maskY, uint8_t alpha, bool over) {
    // Offsets from the corner of `from` whose source and target pixels both exist.
    const IntRect inSource = from.intersected({0, 0, source.width(), source.height()});
    if (inSource.empty()) return {};
    const int dx = toX - from.x, dy = toY - from.y;
    const IntRect target = IntRect{inSource.x + dx, inSource.y + dy, inSource.width, inSource.height}.intersected(
        {0, 0, to.width(), to.height()});
    if (target.empty()) return {};
    // Blending nothing over the target leaves it as it is.
    if (over && !mask && alpha == 0) return {};
    const int sx = target.x - dx, sy = target.y - dy;
    // Reading from the target itself: from a copy of it taken first, so that overlapping areas
    // come out as they were.
    std::unique_ptr<Surface> own;
    auto readable = [&](const Surface& s) -> const Surface& {
        if (&s != &to) return s;
        if (!own) {
            own = Surface::create(to.width(), to.height());
            own->copyFrom(to, {0, 0, to.width(), to.height()});
        }
        return *own;
    };
    const Surface& src = readable(source);
    const Surface* msk = mask ? &readable(*mask) : nullptr;
    cairo_surface_flush(src.native()->surface);
    if (msk) cairo_surface_flush(msk->native()->surface);
    cairo_surface_flush(to.native()->surface);
    pixman_image_t* maskImage = msk ? imageOf(*msk) : alpha == 255 ? nullptr : solidMask(alpha);
    // Source times mask, then over or instead of what is there. SRC with a mask writes the
    // masked source whole, which is what a copy through a mask that replaces means.
    pixman_image_composite32(over ? PIXMAN_OP_OVER : PIXMAN_OP_SRC, imageOf(src), maskImage, imageOf(to), sx, sy,
                             msk ? maskX + (sx - from.x) : 0, msk ? maskY + (sy - from.y) : 0, target.x, target.y,
                             target.width, target.height);
    cairo_surface_mark_dirty_rectangle(to.native()->surface, target.x, target.y, target.width, target.height);
    return target;
}

}  // namespace

IntRect Surface::composite(const Surface& source, const IntRect& from, int toX, int toY, const Surface* mask, int maskX,
                           int maskY, bool over) {
    return compositeInto(*this, source, from, toX, toY, mask, maskX, maskY, 255, over);
}

IntRect Surface::compositeFaded(const Surface& source, const IntRect& from, int toX, int toY, uint8_t alpha, bool over) {
    return compositeInto(*this, source, from, toX, toY, nullptr, 0, 0, alpha, over);
}

}  // namespace gfx
