// Surfaces of the browser build: premultiplied ARGB32 pixels in the program's own memory, where
// hit tests, particles and bitmaps read them; the whole-pixel work is done here, row by row.
#include <algorithm>
#include <cstring>

#include "runtime/gfx/Surface.h"
#include "runtime/gfx/web/Native.h"

namespace gfx {

namespace {
// The largest surface held, in pixels: a phone's screen many times over, and far below what the
// program's memory can grow to.
constexpr long long kMostPixels = 64LL << 20;
}  // namespace

std::unique_ptr<Surface> Surface::create(int width, int height) {
    std::unique_ptr<Surface> s(new Surface());
    s->native_ = new Native;
    width = std::max(0, width);
    height = std::max(0, height);
    if (static_cast<long long>(width) * height > kMostPixels) width = height = 0;
    s->native_->pixels.reset(new (std::nothrow) uint32_t[static_cast<size_t>(std::max(1, width * height))]());
    if (!s->native_->pixels) {
        width = height = 0;
        s->native_->pixels.reset(new uint32_t[1]());
    }
    s->width_ = width;
    s->height_ = height;
    s->stride_ = width * 4;
    return s;
}

std::unique_ptr<Surface> Surface::loadPng(const std::string& path, std::string& error) {
    error = "the page reads no PNG files (" + path + ")";
    return nullptr;
}

Surface::~Surface() { delete native_; }

uint8_t* Surface::pixels() { return reinterpret_cast<uint8_t*>(native_->pixels.get()); }
const uint8_t* Surface::pixels() const { return reinterpret_cast<const uint8_t*>(native_->pixels.get()); }

uint32_t Surface::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    return native_->pixels[static_cast<size_t>(y) * width_ + x];
}

void Surface::pixelsChanged() { opaqueKnown_ = false; }

IntRect Surface::opaqueArea() const {
    if (opaqueKnown_) return opaque_;
    auto opaqueWithin = [this](const IntRect& r) {
        if (r.empty()) return false;
        for (int y = r.y; y < r.bottom(); ++y) {
            const uint32_t* row = native_->pixels.get() + static_cast<size_t>(y) * width_;
            for (int x = r.x; x < r.right(); ++x)
                if ((row[x] >> 24) != 0xFF) return false;
        }
        return true;
    };
    const IntRect inner{1, 1, width_ - 2, height_ - 2};
    opaque_ = {};
    if (opaqueWithin(inner)) opaque_ = opaqueWithin({0, 0, width_, 1}) && opaqueWithin({0, height_ - 1, width_, 1}) &&
                                               opaqueWithin({0, 0, 1, height_}) && opaqueWithin({width_ - 1, 0, 1, height_})
                                           ? IntRect{0, 0, width_, height_}
                                           : inner;
    opaqueKnown_ = true;
    return opaque_;
}

void Surface::copyFrom(const Surface& source, const IntRect& area) {
    const IntRect a = area.intersected({0, 0, width_, height_}).intersected({0, 0, source.width_, source.height_});
    if (a.empty()) return;
    for (int y = a.y; y < a.bottom(); ++y)
        std::memcpy(native_->pixels.get() + static_cast<size_t>(y) * width_ + a.x,
                    source.native_->pixels.get() + static_cast<size_t>(y) * source.width_ + a.x, a.width * 4u);
    pixelsChanged();
}

bool Surface::writePng(const std::string& path, std::string& error) const {
    error = "the page writes no PNG files (" + path + ")";
    return false;
}

void Surface::fill(const IntRect& area, uint32_t premultipliedColour) {
    const IntRect a = area.intersected({0, 0, width_, height_});
    if (a.empty()) return;
    for (int y = a.y; y < a.bottom(); ++y) {
        uint32_t* row = native_->pixels.get() + static_cast<size_t>(y) * width_;
        std::fill(row + a.x, row + a.right(), premultipliedColour);
    }
    pixelsChanged();
}

namespace {

uint32_t scaled(uint32_t p, uint32_t a) {
    if (a == 255) return p;
    auto mul = [](uint32_t x, uint32_t y) {
        const uint32_t t = x * y + 0x80;
        return (t + (t >> 8)) >> 8;
    };
    return (mul(p >> 24, a) << 24) | (mul((p >> 16) & 0xFF, a) << 16) | (mul((p >> 8) & 0xFF, a) << 8) | mul(p & 0xFF, a);
}

IntRect compositeInto(Surface& to, const Surface& source, const IntRect& from, int toX, int toY, const Surface* mask,
                      int maskX, int maskY, uint8_t alpha, bool over) {
    const IntRect inSource = from.intersected({0, 0, source.width(), source.height()});
    if (inSource.empty()) return {};
    const int dx = toX - from.x, dy = toY - from.y;
    const IntRect target = IntRect{inSource.x + dx, inSource.y + dy, inSource.width, inSource.height}.intersected(
        {0, 0, to.width(), to.height()});
    if (target.empty()) return {};
    if (over && !mask && alpha == 0) return {};
    // Reading from the target itself: from a copy of it taken first.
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
    for (int y = target.y; y < target.bottom(); ++y) {
        auto* d = reinterpret_cast<uint32_t*>(to.pixels()) + static_cast<size_t>(y) * to.width();
        const int sy = y - dy;
        const auto* s = reinterpret_cast<const uint32_t*>(src.pixels()) + static_cast<size_t>(sy) * src.width();
        for (int x = target.x; x < target.right(); ++x) {
            const int sx = x - dx;
            uint32_t a = alpha;
            if (msk) a = msk->pixel(maskX + (sx - from.x), maskY + (sy - from.y)) >> 24;
            const uint32_t p = scaled(s[sx], a);
            d[x] = over ? blendOver(p, d[x], 255) : p;
        }
    }
    to.pixelsChanged();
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
