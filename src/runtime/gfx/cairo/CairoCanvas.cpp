#include "runtime/gfx/Canvas.h"

#include <algorithm>
#include <cmath>

#include "runtime/gfx/cairo/Blend.h"
#include "runtime/gfx/cairo/Native.h"
#include "runtime/gfx/cairo/CairoPath.h"

namespace gfx {

namespace {
cairo_matrix_t toCairo(const rt::Matrix& m) { return {m.a, m.b, m.c, m.d, m.tx, m.ty}; }

// Draws with `draw` into a picture of the device box `reach` (widened a little, within the
// target), on no clip at all, then lays that picture on whole pixels through the clip of `cr`.
// Where a resampled picture or a slanted or curved edge meets the clip, Cairo and pixman come
// out a shade differently than with no clip there; drawn aside, nothing depends on the clip, so
// a part of the frame drawn again comes out exactly as the whole frame would.
template <class Draw>
void drawAside(cairo_t* cr, const Surface& target, const rt::Rect& reach, double alpha, Draw draw) {
    if (!(std::isfinite(reach.x) && std::isfinite(reach.y) && std::isfinite(reach.width) && std::isfinite(reach.height)))
        return;
    constexpr int kPad = 2;
    const double left = std::max(std::floor(reach.x) - kPad, 0.0), top = std::max(std::floor(reach.y) - kPad, 0.0);
    const double right = std::min(std::ceil(reach.right()) + kPad, double(target.width()));
    const double bottom = std::min(std::ceil(reach.bottom()) + kPad, double(target.height()));
    if (!(right > left && bottom > top)) return;
    const IntRect box{int(left), int(top), int(right - left), int(bottom - top)};
    cairo_surface_t* aside = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, box.width, box.height);
    if (cairo_surface_status(aside) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(aside);
        return;
    }
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    cairo_t* a = cairo_create(aside);
    cairo_translate(a, -box.x, -box.y);
    cairo_transform(a, &m);
    draw(a);
    cairo_destroy(a);
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_set_source_surface(cr, aside, box.x, box.y);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    if (alpha >= 1) cairo_paint(cr);
    else cairo_paint_with_alpha(cr, alpha);
    cairo_restore(cr);
    cairo_surface_destroy(aside);
}

// Whether the path, drawn through `m` (stroked `strokeWidth` wide, or filled when 0), has only
// edges on the lines between whole pixels, so that each pixel is all in or all out: then Cairo
// gives the same pixels whatever the clip, and it can be drawn in place. (An edge across a pixel
// comes out a shade differently through a clip of several rectangles than through one.)
bool rectilinear(const Path& path, const rt::Matrix& m, double strokeWidth) {
    if (m.b != 0 || m.c != 0) return false;
    auto whole = [](double v) { return std::abs(v - std::round(v)) < 1e-6; };
    const double hx = strokeWidth / 2 * std::abs(m.a), hy = strokeWidth / 2 * std::abs(m.d);
    // An edge at device x (or y) with the stroke's half width either side of it, or none.
    auto edgeX = [&](double x) {
        const double d = m.a * x + m.tx;
        return strokeWidth > 0 ? whole(d - hx) && whole(d + hx) : whole(d);
    };
    auto edgeY = [&](double y) {
        const double d = m.d * y + m.ty;
        return strokeWidth > 0 ? whole(d - hy) && whole(d + hy) : whole(d);
    };
    auto endX = [&](double x) { return whole(m.a * x + m.tx); };
    auto endY = [&](double y) { return whole(m.d * y + m.ty); };
    for (const Path::Part& p : path.parts) {
        if (p.kind == Path::Kind::Rect) {
            if (edgeX(p.box.x) && edgeX(p.box.right()) && edgeY(p.box.y) && edgeY(p.box.bottom())) continue;
            return false;
        }
        if (p.kind == Path::Kind::Line && p.points.size() == 2) {
            const rt::Point a = p.points[0], b = p.points[1];
            // Flat ends: a level line's stroke ends where the line does, and its sides lie its
            // half width above and below it.
            if (strokeWidth > 0 && a.y == b.y && endX(a.x) && endX(b.x) && edgeY(a.y)) continue;
            if (strokeWidth > 0 && a.x == b.x && endY(a.y) && endY(b.y) && edgeX(a.x)) continue;
            if (strokeWidth <= 0 && (a.x == b.x || a.y == b.y)) continue;  // filled, a line covers nothing
        }
        return false;
    }
    return true;
}
}  // namespace

Canvas::Canvas(Surface& target) : native_(new Native) {
    native_->cr = cairo_create(cairoSurface(target));
    native_->target = &target;
    target.opaqueKnown_ = false;
}

Canvas::~Canvas() {
    cairo_destroy(native_->cr);
    native_->target->opaqueKnown_ = false;
    delete native_;
}

void Canvas::save() { cairo_save(native_->cr); }
void Canvas::restore() { cairo_restore(native_->cr); }

void Canvas::transform(const rt::Matrix& m) {
    cairo_matrix_t cm = toCairo(m);
    cairo_transform(native_->cr, &cm);
}

void Canvas::translate(double x, double y) { cairo_translate(native_->cr, x, y); }
void Canvas::scale(double sx, double sy) { cairo_scale(native_->cr, sx, sy); }

rt::Matrix Canvas::matrix() const {
    cairo_matrix_t m;
    cairo_get_matrix(native_->cr, &m);
    return {m.xx, m.yx, m.xy, m.yy, m.x0, m.y0};
}

void Canvas::setMatrix(const rt::Matrix& m) {
    cairo_matrix_t cm = toCairo(m);
    cairo_set_matrix(native_->cr, &cm);
}

void Canvas::clipRect(const rt::Rect& r) {
    cairo_rectangle(native_->cr, r.x, r.y, r.width, r.height);
    cairo_clip(native_->cr);
}

void Canvas::clipDevice(const std::vector<IntRect>& rects) {
    cairo_t* cr = native_->cr;
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_new_path(cr);
    for (const IntRect& r : rects) cairo_rectangle(cr, r.x, r.y, r.width, r.height);
    cairo_restore(cr);  // the path outlives the restore; the matrix comes back
    cairo_clip(cr);
}

void Canvas::fillOpaque(uint32_t rgb) {
    cairo_t* cr = native_->cr;
    cairo_save(cr);
    cairo_set_source_rgb(cr, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_restore(cr);
}

void Canvas::fillRect(const rt::Rect& r, uint32_t argb) {
    cairo_t* cr = native_->cr;
    cairo_save(cr);
    cairo_set_source_rgba(cr, ((argb >> 16) & 0xFF) / 255.0, ((argb >> 8) & 0xFF) / 255.0, (argb & 0xFF) / 255.0,
                          (argb >> 24) / 255.0);
    cairo_rectangle(cr, r.x, r.y, r.width, r.height);
    cairo_fill(cr);
    cairo_restore(cr);
}

void Canvas::pushGroup() { cairo_push_group(native_->cr); }

void Canvas::popGroup(double alpha) {
    cairo_pop_group_to_source(native_->cr);
    cairo_paint_with_alpha(native_->cr, alpha);
}

void Canvas::drawSurface(const Surface& source, double alpha, Filter filter, bool padEdges) {
    if (alpha <= 0 || source.width() == 0 || source.height() == 0) return;
    cairo_t* cr = native_->cr;
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    // (A scale and its inverse multiplied back may miss 1 by a rounding, and rasters are made at
    // scales kept to 20 bits: a millionth off is a hundredth of a pixel across the widest screen.)
    constexpr double kSame = 1e-6;
    if (std::abs(m.xx - 1) < kSame && std::abs(m.yy - 1) < kSame && std::abs(m.xy) < kSame && std::abs(m.yx) < kSame) {
        // Drawn at its own size: it lands on whole pixels, copied rather than resampled, and
        // where it is opaque and drawn at full strength, it replaces what is under it. (Halves
        // round up, also below 0, so that a picture lands alike in pictures at any whole offset.)
        const int atX = static_cast<int>(std::floor(m.x0 + 0.5)), atY = static_cast<int>(std::floor(m.y0 + 0.5));
        Surface& target = *native_->target;
        if (alpha < 1 && cairo_get_group_target(cr) == cairoSurface(target)) {
            // At an opacity, straight into the target's pixels inside each rectangle of the clip.
            cairo_rectangle_list_t* clip = cairo_copy_clip_rectangle_list(cr);
            const bool listed = clip->status == CAIRO_STATUS_SUCCESS;
            if (listed) {
                // The opacity as Cairo hands it to pixman: to 16 bits, then the top 8.
                const uint32_t a8 = static_cast<uint32_t>(std::clamp(alpha, 0.0, 1.0) * 65535.0 + 0.5) >> 8;
                const IntRect whole{atX, atY, source.width(), source.height()};
                uint8_t* to = target.pixels();
                const uint8_t* from = source.pixels();
                for (int i = 0; i < clip->num_rectangles; ++i) {
                    // The clip's rectangles are in the current coordinates: a whole translation.
                    const cairo_rectangle_t& c = clip->rectangles[i];
                    const IntRect area{static_cast<int>(std::lround(c.x + m.x0)), static_cast<int>(std::lround(c.y + m.y0)),
                                       static_cast<int>(std::lround(c.width)), static_cast<int>(std::lround(c.height))};
                    const IntRect r = area.intersected(whole).intersected({0, 0, target.width(), target.height()});
                    for (int y = r.y; y < r.bottom(); ++y) {
                        auto* d = reinterpret_cast<uint32_t*>(to + static_cast<std::ptrdiff_t>(y) * target.stride()) + r.x;
                        const auto* s = reinterpret_cast<const uint32_t*>(from + static_cast<std::ptrdiff_t>(y - atY) * source.stride()) +
                                        (r.x - atX);
                        blendRow(d, s, r.width, a8);
                    }
                }
                cairo_surface_mark_dirty(cairoSurface(target));
            }
            cairo_rectangle_list_destroy(clip);
            if (listed) return;
        }
        cairo_save(cr);
        cairo_identity_matrix(cr);
        cairo_translate(cr, atX, atY);
        const IntRect opaque = alpha >= 1 ? source.opaqueArea() : IntRect{};
        auto paint = [&](cairo_operator_t op) {
            cairo_set_source_surface(cr, cairoSurface(source), 0, 0);
            cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
            cairo_set_operator(cr, op);
            if (alpha >= 1) cairo_paint(cr);
            else cairo_paint_with_alpha(cr, alpha);
        };
        if (!opaque.empty()) {
            cairo_save(cr);
            cairo_rectangle(cr, opaque.x, opaque.y, opaque.width, opaque.height);
            cairo_clip(cr);
            paint(CAIRO_OPERATOR_SOURCE);
            cairo_restore(cr);
        }
        if (opaque.width != source.width() || opaque.height != source.height()) {
            // The rest of the surface: all of it, or the ring around the opaque part.
            cairo_new_path(cr);
            if (opaque.empty()) {
                cairo_rectangle(cr, 0, 0, source.width(), source.height());
            } else {
                cairo_rectangle(cr, 0, 0, source.width(), opaque.y);
                cairo_rectangle(cr, 0, opaque.bottom(), source.width(), source.height() - opaque.bottom());
                cairo_rectangle(cr, 0, opaque.y, opaque.x, opaque.height);
                cairo_rectangle(cr, opaque.right(), opaque.y, source.width() - opaque.right(), opaque.height);
            }
            cairo_clip(cr);
            paint(CAIRO_OPERATOR_OVER);
        }
        cairo_restore(cr);
        return;
    }
    // Resampled: drawn aside (see drawAside), at full strength, then laid on at `alpha`.
    const rt::Rect reach = matrix().apply(rt::Rect{0, 0, double(source.width()), double(source.height())});
    drawAside(cr, *native_->target, reach, alpha, [&](cairo_t* a) {
        cairo_rectangle(a, 0, 0, source.width(), source.height());
        cairo_clip(a);
        cairo_set_source_surface(a, cairoSurface(source), 0, 0);
        cairo_pattern_t* p = cairo_get_source(a);
        cairo_pattern_set_filter(p, filter == Filter::Smooth ? CAIRO_FILTER_GOOD : CAIRO_FILTER_NEAREST);
        if (padEdges) cairo_pattern_set_extend(p, CAIRO_EXTEND_PAD);
        cairo_paint(a);
    });
}

void Canvas::copy(const Surface& source, int atX, int atY) {
    cairo_t* cr = native_->cr;
    cairo_save(cr);
    cairo_identity_matrix(cr);
    if (atX != 0 || atY != 0 || source.width() < native_->target->width() || source.height() < native_->target->height()) {
        cairo_rectangle(cr, atX, atY, source.width(), source.height());
        cairo_clip(cr);
    }
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cr, cairoSurface(source), atX, atY);
    cairo_paint(cr);
    cairo_restore(cr);
}

namespace {

// The clip as a list of device rectangles, when drawing goes straight onto the target (no group
// open) and the clip is made of rectangles; null otherwise. The caller destroys the list.
cairo_rectangle_list_t* clipOnTarget(cairo_t* cr, Surface& target) {
    if (cairo_get_group_target(cr) != cairoSurface(target)) return nullptr;
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_rectangle_list_t* clip = cairo_copy_clip_rectangle_list(cr);
    cairo_restore(cr);
    if (clip->status != CAIRO_STATUS_SUCCESS) {
        cairo_rectangle_list_destroy(clip);
        return nullptr;
    }
    return clip;
}

}  // namespace

void Canvas::copyUnder(const Surface& under, int underX, int underY, const Surface& over, int overX, int overY,
                       double alpha) {
    cairo_t* cr = native_->cr;
    Surface& target = *native_->target;
    const IntRect all{0, 0, target.width(), target.height()};
    const IntRect underBox = IntRect{underX, underY, under.width(), under.height()}.intersected(all);
    const IntRect overBox{overX, overY, over.width(), over.height()};
    // In one pass where the picture over lies within the one under, in a clip of rectangles
    // straight on the target; otherwise in two.
    cairo_rectangle_list_t* clip =
        alpha > 0 && overBox.intersected(underBox) == overBox ? clipOnTarget(cr, target) : nullptr;
    if (!clip) {
        copy(under, underX, underY);
        if (alpha <= 0) return;
        save();
        setMatrix(rt::Matrix::translation(overX, overY));
        drawSurface(over, alpha, Filter::Nearest);
        restore();
        return;
    }
    // The opacity as drawSurface hands it on: to 16 bits, then the top 8.
    const uint32_t a8 = alpha >= 1 ? 255 : static_cast<uint32_t>(alpha * 65535.0 + 0.5) >> 8;
    uint8_t* to = target.pixels();
    const uint8_t* from = under.pixels();
    const uint8_t* laid = over.pixels();
    const std::ptrdiff_t toStride = target.stride(), fromStride = under.stride(), laidStride = over.stride();
    for (int i = 0; i < clip->num_rectangles; ++i) {
        const cairo_rectangle_t& c = clip->rectangles[i];
        const IntRect r = IntRect{static_cast<int>(std::lround(c.x)), static_cast<int>(std::lround(c.y)),
                                  static_cast<int>(std::lround(c.width)), static_cast<int>(std::lround(c.height))}
                              .intersected(underBox);
        const IntRect blended = r.intersected(overBox);
        for (int y = r.y; y < r.bottom(); ++y) {
            auto* d = reinterpret_cast<uint32_t*>(to + y * toStride);
            const auto* u = reinterpret_cast<const uint32_t*>(from + (y - underY) * fromStride) - underX;
            if (blended.empty() || y < blended.y || y >= blended.bottom()) {
                std::copy_n(u + r.x, r.width, d + r.x);
                continue;
            }
            // Copied left and right of the picture over, blended where it lies.
            std::copy_n(u + r.x, blended.x - r.x, d + r.x);
            const auto* s = reinterpret_cast<const uint32_t*>(laid + (y - overY) * laidStride) - overX;
            blendRowOnto(d + blended.x, s + blended.x, u + blended.x, blended.width, a8);
            std::copy_n(u + blended.right(), r.right() - blended.right(), d + blended.right());
        }
    }
    cairo_rectangle_list_destroy(clip);
    cairo_surface_mark_dirty(cairoSurface(target));
}

void Canvas::blendSprites(const std::vector<SpriteAt>& sprites) {
    if (sprites.empty()) return;
    cairo_t* cr = native_->cr;
    Surface& target = *native_->target;
    // The clip as device rectangles, when it is one; inside a group, or through a clip of
    // another shape, each sprite is painted through Cairo.
    cairo_rectangle_list_t* clip = clipOnTarget(cr, target);
    if (!clip) {
        const rt::Matrix keep = matrix();
        for (const SpriteAt& s : sprites) {
            setMatrix(rt::Matrix::translation(s.x, s.y));
            drawSurface(*s.sprite, 1.0, Filter::Nearest);
        }
        setMatrix(keep);
        return;
    }
    std::vector<IntRect> inside;
    const IntRect all{0, 0, target.width(), target.height()};
    for (int i = 0; i < clip->num_rectangles; ++i) {
        const cairo_rectangle_t& c = clip->rectangles[i];
        const IntRect r = IntRect{static_cast<int>(std::lround(c.x)), static_cast<int>(std::lround(c.y)),
                                  static_cast<int>(std::lround(c.width)), static_cast<int>(std::lround(c.height))}
                              .intersected(all);
        if (!r.empty()) inside.push_back(r);
    }
    cairo_rectangle_list_destroy(clip);
    if (inside.empty()) return;
    uint8_t* to = target.pixels();
    const std::ptrdiff_t toStride = target.stride();
    for (const SpriteAt& s : sprites) {
        const IntRect box{s.x, s.y, s.sprite->width(), s.sprite->height()};
        const uint8_t* from = s.sprite->pixels();
        const std::ptrdiff_t fromStride = s.sprite->stride();
        for (const IntRect& c : inside) {
            const IntRect r = box.intersected(c);
            for (int y = r.y; y < r.bottom(); ++y) {
                int x0 = r.x, x1 = r.right();
                if (s.rows) {
                    // Blending nothing over a pixel leaves it as it is.
                    const std::pair<int, int>& painted = (*s.rows)[static_cast<size_t>(y - s.y)];
                    x0 = std::max(x0, s.x + painted.first);
                    x1 = std::min(x1, s.x + painted.second);
                    if (x1 <= x0) continue;
                }
                blendRow(reinterpret_cast<uint32_t*>(to + y * toStride) + x0,
                         reinterpret_cast<const uint32_t*>(from + (y - s.y) * fromStride) + (x0 - s.x), x1 - x0, 255);
            }
        }
    }
    cairo_surface_mark_dirty(cairoSurface(target));
}

namespace {
void setSource(cairo_t* cr, uint32_t rgb, double alpha) {
    cairo_set_source_rgba(cr, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0, alpha);
}
}  // namespace

void Canvas::fillPath(const Path& path, uint32_t rgb, double alpha) { drawPath(path, 0, rgb, alpha); }

void Canvas::strokePath(const Path& path, double width, uint32_t rgb, double alpha) { drawPath(path, width, rgb, alpha); }

void Canvas::drawPath(const Path& path, double strokeWidth, uint32_t rgb, double alpha) {
    auto paint = [&](cairo_t* c) {
        cairo_save(c);
        cairo_new_path(c);
        tracePath(c, path);
        setSource(c, rgb, alpha);
        if (strokeWidth > 0) {
            cairo_set_line_width(c, strokeWidth);
            cairo_set_line_cap(c, CAIRO_LINE_CAP_BUTT);
            cairo_set_line_join(c, CAIRO_LINE_JOIN_MITER);
            cairo_set_miter_limit(c, Path::kMiterLimit);
            cairo_stroke(c);
        } else {
            cairo_set_fill_rule(c, CAIRO_FILL_RULE_WINDING);
            cairo_fill(c);
        }
        cairo_restore(c);
    };
    const rt::Matrix m = matrix();
    if (rectilinear(path, m, strokeWidth)) paint(native_->cr);
    else drawAside(native_->cr, *native_->target, m.apply(strokeWidth > 0 ? path.strokeExtents(strokeWidth) : path.extents()), 1, paint);
}

}  // namespace gfx
