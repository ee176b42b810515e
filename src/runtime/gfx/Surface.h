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
    // Bytes the pixels take.
    size_t bytes() const { return static_cast<size_t>(stride_) * static_cast<size_t>(height_); }
    // Copies `area` of `source` to the same place here, replacing what is there; both surfaces
    // are clipped.
    void copyFrom(const Surface& source, const IntRect& area);
    bool writePng(const std::string& path, std::string& error) const;

    // The backend's own object.
    struct Native;
    Native* native() const { return native_; }

private:
    Surface() = default;
    Native* native_ = nullptr;
    int width_ = 0, height_ = 0, stride_ = 0;
};

}  // namespace gfx
