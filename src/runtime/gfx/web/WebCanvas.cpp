// The Canvas of the browser build, drawn in the program's own memory: copies and blends on whole
// pixels, resampled surfaces (bilinear), rectangles with fractional edges, and anti-aliased paths
// through Coverage. Clips are rectangles of whole device pixels.
#include "runtime/gfx/Canvas.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "runtime/gfx/web/Coverage.h"
#include "runtime/gfx/web/Native.h"
#include "runtime/gfx/web/Outline.h"

namespace gfx {

namespace {

uint32_t alphaByte(double alpha) { return static_cast<uint32_t>(std::clamp(alpha, 0.0, 1.0) * 255 + 0.5); }

bool axisAligned(const rt::Matrix& m) { return std::abs(m.b) < 1e-9 && std::abs(m.c) < 1e-9; }

IntRect outerPixels(const rt::Rect& r) {
    if (!(std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.width) && std::isfinite(r.height))) return {};
    const double l = std::max(std::floor(r.x), -1e8), t = std::max(std::floor(r.y), -1e8);
    const double rr = std::min(std::ceil(r.right()), 1e8), b = std::min(std::ceil(r.bottom()), 1e8);
    return rr > l && b > t ? IntRect{int(l), int(t), int(rr - l), int(b - t)} : IntRect{};
}

// Calls `f(row, x0, x1, y)` for each run of pixels of `area` inside the clip and the layer, with
// `row` the layer's pixels of device row `y` indexed by device x.
template <class F>
void eachRun(Canvas::Native& n, const IntRect& area, F f) {
    const IntRect lb = n.layerBox();
    Surface& layer = n.layer();
    for (const IntRect& c : n.state.clip) {
        const IntRect r = c.intersected(area).intersected(lb);
        for (int y = r.y; y < r.bottom(); ++y) {
            uint32_t* row = reinterpret_cast<uint32_t*>(layer.pixels()) + static_cast<size_t>(y - lb.y) * layer.width() - lb.x;
            f(row, r.x, r.right(), y);
        }
    }
}

}  // namespace

void blendCoverage(Canvas::Native& n, const IntRect& box, const uint8_t* coverage, uint32_t rgb, double alpha) {
    const uint32_t a8 = alphaByte(alpha);
    if (a8 == 0) return;
    const uint32_t colour = premultiplied(rgb, 255);
    eachRun(n, box, [&](uint32_t* row, int x0, int x1, int y) {
        const uint8_t* cov = coverage + static_cast<size_t>(y - box.y) * box.width - box.x;
        for (int x = x0; x < x1; ++x) {
            const uint32_t c = cov[x];
            if (!c) continue;
            const uint32_t t = c * a8 + 0x80;
            row[x] = blendOver(colour, row[x], (t + (t >> 8)) >> 8);
        }
    });
}

Canvas::Canvas(Surface& target) : native_(new Native) {
    native_->target = &target;
    native_->state.clip = {{0, 0, target.width(), target.height()}};
    target.opaqueKnown_ = false;
}

Canvas::~Canvas() {
    native_->target->opaqueKnown_ = false;
    delete native_;
}

void Canvas::save() { native_->saved.push_back(native_->state); }

void Canvas::restore() {
    if (native_->saved.empty()) return;
    native_->state = std::move(native_->saved.back());
    native_->saved.pop_back();
}

void Canvas::transform(const rt::Matrix& m) { native_->state.matrix = native_->state.matrix * m; }
void Canvas::translate(double x, double y) { transform(rt::Matrix::translation(x, y)); }
void Canvas::scale(double sx, double sy) { transform(rt::Matrix::scaling(sx, sy)); }
rt::Matrix Canvas::matrix() const { return native_->state.matrix; }
void Canvas::setMatrix(const rt::Matrix& m) { native_->state.matrix = m; }

void Canvas::clipRect(const rt::Rect& r) {
    const rt::Matrix& m = native_->state.matrix;
    const rt::Rect d = m.apply(r);
    // On whole pixels: the edges of an upright rectangle go to the nearest pixel edge; a turned
    // one clips to the box around it.
    IntRect box;
    if (axisAligned(m) && std::isfinite(d.x) && std::isfinite(d.y) && std::isfinite(d.width) && std::isfinite(d.height)) {
        const double l = std::round(d.x), t = std::round(d.y), rr = std::round(d.right()), b = std::round(d.bottom());
        if (rr > l && b > t) box = {int(std::max(l, -1e8)), int(std::max(t, -1e8)), int(std::min(rr, 1e8) - std::max(l, -1e8)),
                                    int(std::min(b, 1e8) - std::max(t, -1e8))};
    } else {
        box = outerPixels(d);
    }
    std::vector<IntRect> next;
    for (const IntRect& c : native_->state.clip)
        if (IntRect i = c.intersected(box); !i.empty()) next.push_back(i);
    native_->state.clip = std::move(next);
}

void Canvas::clipDevice(const std::vector<IntRect>& rects) {
    std::vector<IntRect> next;
    for (const IntRect& c : native_->state.clip)
        for (const IntRect& r : rects)
            if (IntRect i = c.intersected(r); !i.empty()) next.push_back(i);
    native_->state.clip = std::move(next);
}

void Canvas::fillOpaque(uint32_t rgb) {
    const uint32_t colour = 0xFF000000u | (rgb & 0xFFFFFF);
    const IntRect all = native_->layerBox();
    eachRun(*native_, all, [&](uint32_t* row, int x0, int x1, int) { std::fill(row + x0, row + x1, colour); });
}

void Canvas::fillRect(const rt::Rect& r, uint32_t argb) {
    const rt::Matrix& m = native_->state.matrix;
    const double alpha = (argb >> 24) / 255.0;
    if (!axisAligned(m)) {
        Path p;
        p.addRect(r);
        fillPath(p, argb & 0xFFFFFF, alpha);
        return;
    }
    const rt::Rect d = m.apply(r);
    const IntRect box = outerPixels(d);
    if (box.empty()) return;
    // Each pixel covered by the share of it inside the rectangle, across and down.
    auto share = [](int i, double from, double to) { return std::clamp(std::min(i + 1.0, to) - std::max(double(i), from), 0.0, 1.0); };
    const uint32_t colour = premultiplied(argb & 0xFFFFFF, 255);
    const uint32_t a8 = alphaByte(alpha);
    eachRun(*native_, box, [&](uint32_t* row, int x0, int x1, int y) {
        const double down = share(y, d.y, d.bottom());
        for (int x = x0; x < x1; ++x) {
            const uint32_t a = static_cast<uint32_t>(down * share(x, d.x, d.right()) * a8 + 0.5);
            if (a) row[x] = blendOver(colour, row[x], a);
        }
    });
}

void Canvas::pushGroup() {
    save();
    CanvasGroup g;
    g.box = native_->clipBox().intersected(native_->layerBox());
    g.surface = Surface::create(g.box.width, g.box.height);
    native_->groups.push_back(std::move(g));
}

void Canvas::popGroup(double alpha) {
    if (native_->groups.empty()) return;
    CanvasGroup g = std::move(native_->groups.back());
    native_->groups.pop_back();
    restore();
    const uint32_t a8 = alphaByte(alpha);
    if (a8 == 0 || g.box.empty()) return;
    const uint32_t* from = reinterpret_cast<const uint32_t*>(g.surface->pixels());
    eachRun(*native_, g.box, [&](uint32_t* row, int x0, int x1, int y) {
        const uint32_t* s = from + static_cast<size_t>(y - g.box.y) * g.box.width - g.box.x;
        for (int x = x0; x < x1; ++x)
            if (s[x]) row[x] = blendOver(s[x], row[x], a8);
    });
}

void Canvas::drawSurface(const Surface& source, double alpha, Filter filter, bool padEdges) {
    if (alpha <= 0 || source.width() == 0 || source.height() == 0) return;
    const rt::Matrix& m = native_->state.matrix;
    const uint32_t a8 = alphaByte(alpha);
    const uint32_t* px = reinterpret_cast<const uint32_t*>(source.pixels());
    const int sw = source.width(), sh = source.height();
    constexpr double kSame = 1e-6;
    if (std::abs(m.a - 1) < kSame && std::abs(m.d - 1) < kSame && std::abs(m.b) < kSame && std::abs(m.c) < kSame) {
        // At its own size: onto whole pixels, copied rather than resampled.
        const int atX = static_cast<int>(std::floor(m.tx + 0.5)), atY = static_cast<int>(std::floor(m.ty + 0.5));
        eachRun(*native_, {atX, atY, sw, sh}, [&](uint32_t* row, int x0, int x1, int y) {
            const uint32_t* s = px + static_cast<size_t>(y - atY) * sw - atX;
            for (int x = x0; x < x1; ++x) {
                const uint32_t p = s[x];
                if (p >> 24 == 255 && a8 == 255) row[x] = p;
                else if (p) row[x] = blendOver(p, row[x], a8);
            }
        });
        return;
    }
    if (!m.invertible()) return;
    const rt::Matrix inv = m.inverted();
    const IntRect box = outerPixels(m.apply(rt::Rect{0, 0, double(sw), double(sh)}));
    auto texel = [&](int x, int y) -> uint32_t {
        if (padEdges) {
            x = std::clamp(x, 0, sw - 1);
            y = std::clamp(y, 0, sh - 1);
        } else if (x < 0 || y < 0 || x >= sw || y >= sh) {
            return 0;
        }
        return px[static_cast<size_t>(y) * sw + x];
    };
    eachRun(*native_, box, [&](uint32_t* row, int x0, int x1, int y) {
        for (int x = x0; x < x1; ++x) {
            const rt::Point u = inv.apply(rt::Point{x + 0.5, y + 0.5});
            if (padEdges && (u.x < 0 || u.y < 0 || u.x > sw || u.y > sh)) continue;
            uint32_t p;
            if (filter == Filter::Nearest) {
                p = texel(static_cast<int>(std::floor(u.x)), static_cast<int>(std::floor(u.y)));
            } else {
                const double fx = u.x - 0.5, fy = u.y - 0.5;
                const double flx = std::floor(fx), fly = std::floor(fy);
                if (flx < -2 || fly < -2 || flx > sw + 1 || fly > sh + 1) continue;
                const int ix = static_cast<int>(flx), iy = static_cast<int>(fly);
                const uint32_t wx = static_cast<uint32_t>((fx - flx) * 256), wy = static_cast<uint32_t>((fy - fly) * 256);
                const uint32_t c00 = texel(ix, iy), c10 = texel(ix + 1, iy), c01 = texel(ix, iy + 1), c11 = texel(ix + 1, iy + 1);
                p = 0;
                for (int shift = 0; shift < 32; shift += 8) {
                    const uint32_t top = ((c00 >> shift) & 0xFF) * (256 - wx) + ((c10 >> shift) & 0xFF) * wx;
                    const uint32_t bottom = ((c01 >> shift) & 0xFF) * (256 - wx) + ((c11 >> shift) & 0xFF) * wx;
                    p |= std::min<uint32_t>((top * (256 - wy) + bottom * wy + 0x8000) >> 16, 255) << shift;
                }
            }
            if (p) row[x] = blendOver(p, row[x], a8);
        }
    });
}

void Canvas::copy(const Surface& source, int atX, int atY) {
    const uint32_t* px = reinterpret_cast<const uint32_t*>(source.pixels());
    const int sw = source.width();
    eachRun(*native_, {atX, atY, source.width(), source.height()}, [&](uint32_t* row, int x0, int x1, int y) {
        std::memcpy(row + x0, px + static_cast<size_t>(y - atY) * sw + (x0 - atX), static_cast<size_t>(x1 - x0) * 4);
    });
}

void Canvas::copyUnder(const Surface& under, int underX, int underY, const Surface& over, int overX, int overY,
                       double alpha) {
    copy(under, underX, underY);
    const rt::Matrix keep = native_->state.matrix;
    native_->state.matrix = rt::Matrix::translation(overX, overY);
    drawSurface(over, alpha, Filter::Nearest);
    native_->state.matrix = keep;
}

void Canvas::blendSprites(const std::vector<SpriteAt>& sprites) {
    const rt::Matrix keep = native_->state.matrix;
    for (const SpriteAt& s : sprites) {
        native_->state.matrix = rt::Matrix::translation(s.x, s.y);
        drawSurface(*s.sprite, 1.0, Filter::Nearest);
    }
    native_->state.matrix = keep;
}

void Canvas::fillPath(const Path& path, uint32_t rgb, double alpha) { drawPath(path, 0, rgb, alpha); }

void Canvas::strokePath(const Path& path, double width, uint32_t rgb, double alpha) { drawPath(path, width, rgb, alpha); }

void Canvas::drawPath(const Path& path, double strokeWidth, uint32_t rgb, double alpha) {
    if (alpha <= 0 || path.parts.empty()) return;
    const rt::Matrix& m = native_->state.matrix;
    const double scale = std::sqrt(std::abs(m.determinant()));
    if (!(scale > 0) || !std::isfinite(scale)) return;
    std::vector<Contour> polygons = flatten(path, 0.1 / scale);
    if (strokeWidth > 0) {
        polygons = strokeOutline(polygons, strokeWidth);
    } else {
        for (Contour& c : polygons) c.closed = true;
    }
    rt::Rect reach;
    bool any = false;
    for (Contour& c : polygons) {
        for (rt::Point& p : c.points) {
            p = m.apply(p);
            const rt::Rect r{p.x, p.y, 0, 0};
            reach = any ? rt::Rect{std::min(reach.x, p.x), std::min(reach.y, p.y),
                                   std::max(reach.right(), p.x) - std::min(reach.x, p.x),
                                   std::max(reach.bottom(), p.y) - std::min(reach.y, p.y)}
                        : r;
            any = true;
        }
    }
    if (!any) return;
    const IntRect box = outerPixels(reach).intersected(native_->clipBox()).intersected(native_->layerBox());
    if (box.empty()) return;
    Coverage coverage(box);
    coverage.add(polygons);
    const std::vector<uint8_t> mask = coverage.finish();
    blendCoverage(*native_, box, mask.data(), rgb, alpha);
}

}  // namespace gfx
