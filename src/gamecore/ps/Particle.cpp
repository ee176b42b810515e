#include "gamecore/ps/Particle.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "runtime/Stage.h"

namespace ps {

namespace {

// Random numbers for a spread given where no stage has been made (tools, benchmarks).
class FallbackRandom : public platform::Random {
public:
    double next() override { return std::generate_canonical<double, 53>(engine_); }

private:
    std::mt19937_64 engine_{0x5eed};
};

platform::Random& stageRandom() {
    if (rt::Stage::exists()) return rt::Stage::current().random;
    static FallbackRandom fallback;
    return fallback;
}

// A life of ticks from a real number: cut down to a whole number, and kept within the counter.
uint32_t wholeTicks(double v) {
    if (!(v > 0)) return 0;  // negative, zero or not a number
    constexpr double kMost = std::numeric_limits<uint32_t>::max();
    if (v >= kMost) return std::numeric_limits<uint32_t>::max();
    return static_cast<uint32_t>(std::floor(v));
}

}  // namespace

const std::shared_ptr<rt::BitmapData>& Particle::alphaStrip() {
    if (!alphaBitmapData) {
        auto strip = std::make_shared<rt::BitmapData>(kCells * kCellSize, kCellSize);
        for (int i = 0; i < kCells; ++i) {
            auto alpha = static_cast<uint32_t>(25.5 * i);
            strip->fillRect({static_cast<double>(i * kCellSize), 0, kCellSize, kCellSize}, (alpha << 24) | 0xFFFF00u);
        }
        alphaBitmapData = std::move(strip);
    }
    return alphaBitmapData;
}

int Particle::cellSizeAt(double scale) {
    const double side = std::ceil(kCellSize * scale - 1e-9);
    return side >= 1 && side < (1 << 16) ? static_cast<int>(side) : 1;
}

const rt::BitmapData& Particle::alphaStripAt(double scale) {
    const std::shared_ptr<rt::BitmapData>& strip = alphaStrip();
    if (scale == 1) return *strip;
    // A few scales in a run at most (one for each size of the window).
    struct Scaled {
        double scale;
        const rt::BitmapData* from;
        uint64_t version;
        std::unique_ptr<rt::BitmapData> strip;
    };
    static std::vector<Scaled> made;
    for (const Scaled& m : made)
        if (m.scale == scale && m.from == strip.get() && m.version == strip->version()) return *m.strip;
    if (made.size() == 8) made.erase(made.begin());
    const int side = cellSizeAt(scale);
    auto scaled = std::make_unique<rt::BitmapData>(kCells * side, side);
    // Each cell takes the alpha the strip has in the middle of it, whole.
    for (int i = 0; i < kCells; ++i)
        scaled->fillRect({static_cast<double>(i * side), 0, static_cast<double>(side), static_cast<double>(side)},
                         strip->getPixel32(i * kCellSize + kCellSize / 2, kCellSize / 2));
    made.push_back({scale, strip.get(), strip->version(), std::move(scaled)});
    return *made.back().strip;
}

Particle::Particle(double px, double py, std::shared_ptr<rt::BitmapData> picture)
    : rt::Point{px, py}, bitmapData(std::move(picture)) {
    alphaStrip();
}

Particle::~Particle() {
    // A particle dropped while it still holds the rest of a chain lets go of it one link at a
    // time, so that a long chain does not unwind through nested destructors.
    std::shared_ptr<Particle> next = std::move(right);
    while (next) {
        next->left = nullptr;
        if (next.use_count() > 1) break;  // someone else keeps it, and what follows it
        std::shared_ptr<Particle> after = std::move(next->right);
        next = std::move(after);
    }
}

void Particle::adjust(const Variance& variance, platform::Random& random) {
    x += (random.next() - 0.5) * variance.x;
    y += (random.next() - 0.5) * variance.y;
    totalFrames = wholeTicks(static_cast<double>(totalFrames) + (random.next() - 0.5) * variance.totalFrames);
    speed += (random.next() - 0.5) * variance.speed;
    degree += (random.next() - 0.5) * variance.degree;
}

void Particle::adjust(const Variance& variance) { adjust(variance, stageRandom()); }

int Particle::cell() const {
    if (totalFrames == 0 || currentFrame >= totalFrames) return 0;
    // 10 (t - c) / t rounded half up, in whole numbers so that exact halves round as they should.
    const uint64_t t = totalFrames, c = currentFrame;
    const uint64_t rounded = (20 * (t - c) + t) / (2 * t);
    return static_cast<int>(std::min<uint64_t>(rounded, kCells - 1));
}

void Particle::draw(rt::BitmapData& target) const {
    if (!bitmapData) return;
    const gfx::IntRect changed = paint(target, *bitmapData, 1);
    if (!changed.empty()) target.touched(std::vector<gfx::IntRect>{changed});
}

namespace {

// The alpha of each cell of a strip whose cells are each of one alpha throughout, or -1 for a
// cell that is not; kept for the strip and its version.
const std::array<int, Particle::kCells>& cellAlphas(const rt::BitmapData& strip, int side) {
    struct Known {
        const rt::BitmapData* strip;
        uint64_t version;
        std::array<int, Particle::kCells> alphas;
    };
    static std::vector<Known> known;
    for (const Known& k : known)
        if (k.strip == &strip && k.version == strip.version()) return k.alphas;
    if (known.size() == 8) known.erase(known.begin());
    Known k{&strip, strip.version(), {}};
    const gfx::Surface& s = strip.surface();
    const uint8_t* pixels = s.pixels();
    auto alphaAt = [&](int x, int y) {
        uint32_t v;
        std::memcpy(&v, pixels + static_cast<std::ptrdiff_t>(y) * s.stride() + static_cast<std::ptrdiff_t>(x) * 4, 4);
        return v >> 24;
    };
    for (int i = 0; i < Particle::kCells; ++i) {
        bool same = (i + 1) * side <= s.width() && side <= s.height();
        const uint32_t first = same ? alphaAt(i * side, 0) : 0;
        for (int y = 0; same && y < side; ++y)
            for (int x = i * side; same && x < (i + 1) * side; ++x) same = alphaAt(x, y) == first;
        k.alphas[static_cast<size_t>(i)] = same ? static_cast<int>(first) : -1;
    }
    known.push_back(k);
    return known.back().alphas;
}

}  // namespace

gfx::IntRect Particle::paint(rt::BitmapData& target, const rt::BitmapData& picture, double scale) const {
    const rt::BitmapData& strip = alphaStripAt(scale);
    const int side = cellSizeAt(scale);
    // A picture within its cell, and a cell of one alpha throughout: that alpha for a mask,
    // which is the same copy without reading the strip pixel by pixel.
    if (picture.width() <= side && picture.height() <= side) {
        const int alpha = cellAlphas(strip, side)[static_cast<size_t>(cell())];
        if (alpha >= 0)
            return target.copyPixelsFadedUnrecorded(
                picture, {0, 0, static_cast<double>(picture.width()), static_cast<double>(picture.height())},
                {x * scale, y * scale}, static_cast<uint8_t>(alpha), true);
    }
    return target.copyPixelsUnrecorded(picture, {0, 0, static_cast<double>(picture.width()), static_cast<double>(picture.height())},
                                       {x * scale, y * scale}, &strip,
                                       {static_cast<double>(cell() * cellSizeAt(scale)), 0}, true);
}

}  // namespace ps
