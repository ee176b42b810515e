#include "gamecore/ps/Emitter.h"

#include <cmath>
#include <numbers>
#include <utility>

#include "runtime/DamageRegion.h"
#include "runtime/Stage.h"

namespace ps {

namespace {

// Whole pixels for a length, fractions rounded up (a hair past a whole number stays on it).
int wholePixels(double v) { return v > 1e-6 ? static_cast<int>(std::ceil(v - 1e-6)) : 0; }

}  // namespace

Emitter::Emitter(double width, double height)
    : rt::Bitmap(std::make_shared<rt::BitmapData>(wholePixels(width), wholePixels(height))) {
    className = "Emitter";
    bounds = {0, 0, static_cast<double>(bitmapData->width()), static_cast<double>(bitmapData->height())};
    drawnInto_ = bitmapData.get();
    drawnVersion_ = bitmapData->version();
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
    if (bitmapData) {
        std::vector<gfx::IntRect> changed;
        clearLastDrawing(changed);
        bitmapData->touched(changed);
        drawnVersion_ = bitmapData->version();
    }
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

void Emitter::fitToDevice() {
    double s = 1;
    bool square = true;
    if (const rt::DisplayObject* p = parent()) {
        const rt::Matrix m = p->globalMatrix();
        s = std::sqrt(std::abs(m.determinant()));
        square = m.b == 0 && m.c == 0;
    }
    // A scale of nothing, or far past any screen, draws at one pixel to a unit.
    if (!(s >= 1.0 / 64 && s <= 64)) s = 1;
    if (bitmapData && std::abs(s - scale_) <= 1e-9 * s) return;
    scale_ = s;
    bitmapData = std::make_shared<rt::BitmapData>(wholePixels(bounds.width * s), wholePixels(bounds.height * s));
    scaleX = scaleY = 1 / s;
    shown_.clear();
    // Drawn one pixel to a device pixel, the bitmap needs no smoothing, unless the parent turns it.
    smoothing = !square;
    pictures_.clear();
    drawn_.clear();
    drawnInto_ = bitmapData.get();
    drawnVersion_ = bitmapData->version();
}

void Emitter::clearLastDrawing(std::vector<gfx::IntRect>& changed) {
    rt::BitmapData& b = *bitmapData;
    const gfx::IntRect all{0, 0, b.width(), b.height()};
    std::vector<rt::Rect> since;
    if (drawnInto_ != &b || !b.changedSince(drawnVersion_, since)) {
        // Another bitmap, or changes too many to know: all of it goes.
        b.surface().fill(all, 0);
        changed.push_back(all);
    } else {
        for (const rt::Rect& r : since) {
            const int l = static_cast<int>(std::floor(r.x)), t = static_cast<int>(std::floor(r.y));
            const gfx::IntRect box = gfx::IntRect{l, t, static_cast<int>(std::ceil(r.right())) - l,
                                                  static_cast<int>(std::ceil(r.bottom())) - t}
                                         .intersected(all);
            if (box.empty()) continue;
            b.surface().fill(box, 0);
            changed.push_back(box);
        }
        for (const gfx::IntRect& box : drawn_) {
            b.surface().fill(box, 0);
            changed.push_back(box);
        }
    }
    drawn_.clear();
    shown_.clear();
    drawnInto_ = &b;
}

void Emitter::drawContent(gfx::Canvas& canvas, double opacity) const {
    if (!bitmapData || bitmapData.get() != drawnInto_ || bitmapData->version() != drawnVersion_) {
        rt::Bitmap::drawContent(canvas, opacity);
        return;
    }
    // One to one on the pixel grid, a box drawn on its own gives the very pixels the whole
    // bitmap drawn would give there.
    const rt::Matrix m = canvas.matrix();
    auto whole = [](double v) { return std::abs(v - std::round(v)) < 1e-6; };
    const bool onGrid = std::abs(m.a - 1) < 1e-9 && std::abs(m.d - 1) < 1e-9 && m.b == 0 && m.c == 0 && whole(m.tx) &&
                        whole(m.ty);
    if (!onGrid) {
        rt::Bitmap::drawContent(canvas, opacity);
        return;
    }
    for (const gfx::IntRect& box : shown_) {
        canvas.save();
        canvas.clipRect({double(box.x), double(box.y), double(box.width), double(box.height)});
        rt::Bitmap::drawContent(canvas, opacity);
        canvas.restore();
    }
}

const rt::BitmapData& Emitter::pictureAtScale(const rt::BitmapData& picture) {
    if (scale_ == 1) return picture;
    for (const ScaledPicture& m : pictures_)
        if (m.from == &picture && m.version == picture.version()) return *m.picture;
    // Most trails use one picture; a few more are kept, the oldest let go first.
    if (pictures_.size() == 8) pictures_.erase(pictures_.begin());
    pictures_.push_back({&picture, picture.version(), picture.scaled(scale_)});
    return *pictures_.back().picture;
}

void Emitter::tick() {
    particles.reset();
    fitToDevice();
    rt::BitmapData& canvas = *bitmapData;
    std::vector<gfx::IntRect> changed;
    clearLastDrawing(changed);
    const bool found = particles.first != nullptr;
    for (Particle* p = particles.current; p; p = particles.next()) {
        const uint32_t age = p->currentFrame++;
        if (age < p->totalFrames) {
            const double f = 1.0 - static_cast<double>(p->currentFrame) / static_cast<double>(p->totalFrames);
            const double heading = p->degree * std::numbers::pi / 180.0;
            p->x += p->speed * std::cos(heading) * f;
            p->y += p->speed * std::sin(heading) * f;
            if (!p->bitmapData) continue;
            const gfx::IntRect box = p->paint(canvas, pictureAtScale(*p->bitmapData), scale_);
            if (box.empty()) continue;
            drawn_.push_back(box);
            changed.push_back(box);
        } else {
            particles.remove(p);
        }
    }
    // The boxes go to the display merged into a few, so that it walks a short list.
    rt::DamageRegion merged, shown;
    merged.limit = shown.limit = {0, 0, canvas.width(), canvas.height()};
    for (const gfx::IntRect& box : changed) merged.add(box);
    for (const gfx::IntRect& box : drawn_) shown.add(box);
    canvas.touched(merged.rects());
    shown_ = shown.rects();
    drawnVersion_ = canvas.version();
    if (!found && onDone) {
        // Taken out before the call: the callback may set a new one, or drop the emitter.
        std::function<void()> done = std::move(onDone);
        onDone = nullptr;
        done();
    }
}

}  // namespace ps
