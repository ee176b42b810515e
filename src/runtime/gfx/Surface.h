#pragma once
// A picture in memory that the display draws into and from: premultiplied ARGB32 pixels, each a
// native-endian 32-bit word, rows `stride` bytes apart. The drawing backend owns how it is held;
// code outside the backend sees only the pixels.

#include <cstdint>
#include <memory>
#include <string>

namespace gfx {

// A rectangle of whole device pixels.
struct IntRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const IntRect&) const = default;
    bool empty() const { return width <= 0 || height <= 0; }
    int right() const { return x + width; }
    int bottom() const { return y + height; }
    long long area() const { return empty() ? 0 : static_cast<long long>(width) * height; }
    IntRect intersected(const IntRect& o) const {
        const int l = x > o.x ? x : o.x, t = y > o.y ? y : o.y;
        const int r = right() < o.right() ? right() : o.right(), b = bottom() < o.bottom() ? bottom() : o.bottom();
        return r > l && b > t ? IntRect{l, t, r - l, b - t} : IntRect{};
    }
    // The smallest rectangle holding both; an empty one adds nothing.
    IntRect united(const IntRect& o) const {
        if (empty()) return o;
        if (o.empty()) return *this;
        const int l = x < o.x ? x : o.x, t = y < o.y ? y : o.y;
        const int r = right() > o.right() ? right() : o.right(), b = bottom() > o.bottom() ? bottom() : o.bottom();
        return {l, t, r - l, b - t};
    }
    // Appends to `out` the parts of this rectangle outside `cut`: up to four rectangles, or all
    // of it when the two do not meet.
    template <class Rects>
    void appendOutside(const IntRect& cut, Rects& out) const {
        const IntRect in = intersected(cut);
        if (in.empty()) {
            out.push_back(*this);
            return;
        }
        const IntRect parts[] = {{x, y, width, in.y - y},
                                 {x, in.bottom(), width, bottom() - in.bottom()},
                                 {x, in.y, in.x - x, in.height},
                                 {in.right(), in.y, right() - in.right(), in.height}};
        for (const IntRect& p : parts)
            if (!p.empty()) out.push_back(p);
    }
};

class Surface {
public:
    // A transparent surface of the size; one of 0 x 0 when the size cannot be held.
    static std::unique_ptr<Surface> create(int width, int height);
    // The picture of a PNG file, or null with the reason in `error`.
    static std::unique_ptr<Surface> loadPng(const std::string& path, std::string& error);
    ~Surface();
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    int stride() const { return stride_; }
    // The pixels, after every drawing into the surface has landed.
    uint8_t* pixels();
    const uint8_t* pixels() const;
    // One pixel as stored (premultiplied 0xAARRGGBB); 0 outside the surface.
    uint32_t pixel(int x, int y) const;
    // Code that wrote to pixels() directly calls this before the surface is drawn from again.
    void pixelsChanged();
    // A rectangle every pixel of which is opaque: all of the surface, or all but its edge pixels
    // (a raster with a margin), or nothing. Found on first asking after the pixels changed.
    IntRect opaqueArea() const;
    // Bytes the pixels take.
    size_t bytes() const { return static_cast<size_t>(stride_) * static_cast<size_t>(height_); }
    // Copies `area` of `source` to the same place here, replacing what is there; both surfaces
    // are clipped.
    void copyFrom(const Surface& source, const IntRect& area);
    bool writePng(const std::string& path, std::string& error) const;

    // Whole-pixel work, with no transform and no smoothing, for pictures built pixel by pixel.
    // Sets every pixel of `area` (clipped to the surface) to `premultiplied`, replacing it.
    void fill(const IntRect& area, uint32_t premultiplied);
    // Lays the pixels of `from` in `source` here with that rectangle's corner at (toX, toY),
    // clipped to both surfaces. With a `mask`, each pixel is first multiplied by the alpha of the
    // mask pixel at the same offset from (maskX, maskY); mask pixels outside the mask count as
    // transparent. With `over` the result is blended over what is here, otherwise it replaces it.
    // The source or the mask may be this surface: they are read as they were before the call.
    // Returns the pixels it wrote.
    IntRect composite(const Surface& source, const IntRect& from, int toX, int toY, const Surface* mask = nullptr,
                      int maskX = 0, int maskY = 0, bool over = false);
    // The same through a mask of one alpha (0 to 255) everywhere.
    IntRect compositeFaded(const Surface& source, const IntRect& from, int toX, int toY, uint8_t alpha, bool over);

    // The backend's own object.
    struct Native;
    Native* native() const { return native_; }

private:
    Surface() = default;
    Native* native_ = nullptr;
    int width_ = 0, height_ = 0, stride_ = 0;
    mutable bool opaqueKnown_ = false;
    mutable IntRect opaque_;
    friend class Canvas;
};

}  // namespace gfx
