#include "gamecore/ps/Particle.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>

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
    const std::shared_ptr<rt::BitmapData>& strip = alphaStrip();
    target.copyPixels(*bitmapData,
                      {0, 0, static_cast<double>(bitmapData->width()), static_cast<double>(bitmapData->height())},
                      {x, y}, strip.get(), {static_cast<double>(cell() * kCellSize), 0}, true);
}

}  // namespace ps
