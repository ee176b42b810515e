#include "gamecore/ps/Emitter.h"

#include <cmath>
#include <numbers>
#include <utility>

#include "runtime/Stage.h"

namespace ps {

namespace {

int wholePixels(double v) { return v > 0 ? static_cast<int>(std::ceil(v)) : 0; }

}  // namespace

Emitter::Emitter(double width, double height)
    : rt::Bitmap(std::make_shared<rt::BitmapData>(wholePixels(width), wholePixels(height))) {
    className = "Emitter";
    bounds = {0, 0, static_cast<double>(bitmapData->width()), static_cast<double>(bitmapData->height())};
}

// A tick handler left behind stops by itself: it belongs to the emitter's life.
Emitter::~Emitter() = default;

void Emitter::start() {
    if (tickStage_) return;
    rt::Stage* s = stage();
    if (!s && rt::Stage::exists()) s = &rt::Stage::current();
    if (!s) return;
    tickStage_ = s;
    tickId_ = s->onTick([this] { tick(); }, life());
}

void Emitter::stop() {
    bitmapData->fillRect(bounds, 0);
    particles.clear();
    if (tickStage_) {
        tickStage_->clearTimer(tickId_);
        tickStage_ = nullptr;
        tickId_ = 0;
    }
}

void Emitter::append(std::shared_ptr<Particle> p) {
    if (!p) return;
    if (random) {
        p->adjust(variance, *random);
    } else {
        p->adjust(variance);
    }
    particles.append(std::move(p));
}

void Emitter::tick() {
    particles.reset();
    bitmapData->fillRect(bounds, 0);
    if (!particles.first) {
        if (onDone) {
            // Taken out before the call: the callback may set a new one, or drop the emitter.
            std::function<void()> done = std::move(onDone);
            onDone = nullptr;
            done();
        }
        return;
    }
    rt::BitmapData& canvas = *bitmapData;
    for (Particle* p = particles.current; p; p = particles.next()) {
        const uint32_t age = p->currentFrame++;
        if (age < p->totalFrames) {
            const double f = 1.0 - static_cast<double>(p->currentFrame) / static_cast<double>(p->totalFrames);
            const double heading = p->degree * std::numbers::pi / 180.0;
            p->x += p->speed * std::cos(heading) * f;
            p->y += p->speed * std::sin(heading) * f;
            p->draw(canvas);
        } else {
            particles.remove(p);
        }
    }
}

}  // namespace ps
