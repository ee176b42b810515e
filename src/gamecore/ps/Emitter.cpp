#include "gamecore/ps/Emitter.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "runtime/DamageRegion.h"
#include "runtime/Stage.h"

namespace ps {

namespace {

// Whole pixels for a length, fractions rounded up (a hair past a whole number stays on it).
int wholePixels(double v) { return v > 1e-6 ? static_cast<int>(std::ceil(v - 1e-6)) : 0; }

// The device pixel a coordinate lands on, as a copy into a bitmap places it: the nearest.
int onPixel(double v) {
    constexpr double kFar = 1 << 28;
    if (std::isnan(v)) return 0;
    return static_cast<int>(std::clamp(std::floor(v + 0.5), -kFar, kFar));
}

// Versions of the sparkles' places; apart from any bitmap's, so a switch between the two ways of
// drawing is always a change.
uint64_t nextPlacedVersion() {
    static uint64_t last = uint64_t{1} << 62;
    return ++last;
}

// How many ticks' changes are remembered when drawing into the frame: enough for a display
// that skips a few frames.
constexpr size_t kPlacedChangesKept = 8;

}  // namespace

Emitter::Emitter(double width, double height)
    : rt::Bitmap(std::make_shared<rt::BitmapData>(wholePixels(width), wholePixels(height))) {
    className = "Emitter";
    bounds = {0, 0, static_cast<double>(bitmapData->width()), static_cast<double>(bitmapData->height())};
    drawnInto_ = bitmapData.get();
    drawnVersion_ = bitmapData->version();
    placedVersion_ = nextPlacedVersion();
    placedChanges_.push_back({placedVersion_, {}});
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
    if (drawsIntoFrame) {
        std::vector<gfx::IntRect> changed;
        forget(changed);
        changedInFrame(changed);
    } else if (bitmapData) {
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
    const bool sameScale = std::abs(s - scale_) <= 1e-9 * s;
    if (drawsIntoFrame) {
        // The bitmap is not drawn into: one of no pixels stands for it.
        const bool let = bitmapData && bitmapData->width() == 0 && bitmapData->height() == 0;
        if (sameScale && let) return;
        scale_ = s;
        scaleX = scaleY = 1 / s;
        smoothing = !square;
        pictures_.clear();
        sprites_.clear();
        if (!let) bitmapData = std::make_shared<rt::BitmapData>(0, 0);
        drawn_.clear();
        shown_.clear();
        drawnInto_ = bitmapData.get();
        drawnVersion_ = bitmapData->version();
        // Places at another scale: what changed is not known, so all of it is drawn again.
        placed_.clear();
        placedBoxes_.clear();
        placedVersion_ = nextPlacedVersion();
        placedChanges_.assign(1, {placedVersion_, {}});
        return;
    }
    if (bitmapData && sameScale) return;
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

rt::Rect Emitter::contentBounds() const {
    if (!drawsIntoFrame) return rt::Bitmap::contentBounds();
    return {0, 0, static_cast<double>(wholePixels(bounds.width * scale_)),
            static_cast<double>(wholePixels(bounds.height * scale_))};
}

uint64_t Emitter::contentVersion() const { return drawsIntoFrame ? placedVersion_ : rt::Bitmap::contentVersion(); }

bool Emitter::contentChangedSince(uint64_t version, std::vector<rt::Rect>& parts) const {
    if (!drawsIntoFrame) return rt::Bitmap::contentChangedSince(version, parts);
    for (size_t i = placedChanges_.size(); i-- > 0;) {
        if (placedChanges_[i].version != version) continue;
        for (size_t k = i + 1; k < placedChanges_.size(); ++k)
            for (const gfx::IntRect& b : placedChanges_[k].boxes)
                parts.push_back({double(b.x), double(b.y), double(b.width), double(b.height)});
        return true;
    }
    return false;
}

void Emitter::drawContent(gfx::Canvas& canvas, double opacity) const {
    if (drawsIntoFrame) {
        if (placed_.empty() || opacity <= 0) return;
        const rt::Matrix m = canvas.matrix();
        auto whole = [](double v) { return std::abs(v - std::round(v)) < 1e-6; };
        const bool onGrid = std::abs(m.a - 1) < 1e-9 && std::abs(m.d - 1) < 1e-9 && m.b == 0 && m.c == 0 &&
                            whole(m.tx) && whole(m.ty);
        canvas.save();
        canvas.clipRect(contentBounds());
        if (onGrid && opacity >= 1) {
            const int dx = static_cast<int>(std::floor(m.tx + 0.5)), dy = static_cast<int>(std::floor(m.ty + 0.5));
            if (dx == 0 && dy == 0) {
                canvas.blendSprites(placed_);
            } else {
                std::vector<gfx::Canvas::SpriteAt> moved = placed_;
                for (gfx::Canvas::SpriteAt& at : moved) {
                    at.x += dx;
                    at.y += dy;
                }
                canvas.blendSprites(moved);
            }
        } else {
            // Scaled, turned or translucent: each sparkle is laid through the canvas.
            for (const gfx::Canvas::SpriteAt& at : placed_) {
                canvas.save();
                canvas.translate(at.x, at.y);
                canvas.drawSurface(*at.sprite, opacity, smoothing ? gfx::Filter::Smooth : gfx::Filter::Nearest);
                canvas.restore();
            }
        }
        canvas.restore();
        return;
    }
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

void Emitter::keepFewSprites() {
    const rt::BitmapData& strip = Particle::alphaStripAt(scale_);
    if (spriteStrip_ != &strip || spriteStripVersion_ != strip.version()) {
        sprites_.clear();
        spriteStrip_ = &strip;
        spriteStripVersion_ = strip.version();
    }
    // Most trails use one picture.
    while (sprites_.size() > 8) sprites_.erase(sprites_.begin());
}

const Emitter::Faded* Emitter::sprite(const rt::BitmapData& original, int cell) {
    // (Nothing is let go of here: the sparkles placed earlier in the tick point at these.)
    Sprites* found = nullptr;
    for (Sprites& s : sprites_)
        if (s.from == &original && s.version == original.version()) found = &s;
    if (!found) {
        sprites_.push_back({&original, original.version(), {}, {}});
        found = &sprites_.back();
    }
    const auto c = static_cast<size_t>(std::clamp(cell, 0, Particle::kCells - 1));
    if (!found->made[c]) {
        found->made[c] = true;
        const rt::BitmapData& picture = pictureAtScale(original);
        const rt::BitmapData& strip = Particle::alphaStripAt(scale_);
        const int side = Particle::cellSizeAt(scale_);
        // Copied through the cell in place of what is there: each pixel the picture's times the
        // cell's alpha, as it is when blended into the bitmap, so that blended over the frame it
        // gives what the bitmap laid over the frame would where sparkles do not overlap.
        auto faded = std::make_unique<Faded>();
        faded->surface = gfx::Surface::create(picture.width(), picture.height());
        gfx::Surface& f = *faded->surface;
        f.composite(picture.surface(), {0, 0, picture.width(), picture.height()}, 0, 0, &strip.surface(),
                    static_cast<int>(c) * side, 0, false);
        const uint8_t* px = f.pixels();
        bool shows = false;
        for (int line = 0; line < f.height(); ++line) {
            const auto* row = reinterpret_cast<const uint32_t*>(px + static_cast<std::ptrdiff_t>(line) * f.stride());
            int first = 0, end = f.width();
            while (first < end && row[first] == 0) ++first;
            while (end > first && row[end - 1] == 0) --end;
            faded->rows.emplace_back(first, end);
            if (end > first) faded->painted = faded->painted.united({first, line, end - first, 1});
            shows = shows || end > first;
        }
        if (shows) found->cells[c] = std::move(faded);
    }
    return found->cells[c].get();
}

void Emitter::forget(std::vector<gfx::IntRect>& changed) {
    changed.insert(changed.end(), placedBoxes_.begin(), placedBoxes_.end());
    placed_.clear();
    placedBoxes_.clear();
}

void Emitter::changedInFrame(const std::vector<gfx::IntRect>& changed) {
    if (changed.empty()) return;
    rt::DamageRegion merged;
    merged.limit = {0, 0, wholePixels(bounds.width * scale_), wholePixels(bounds.height * scale_)};
    for (const gfx::IntRect& box : changed) merged.add(box);
    placedVersion_ = nextPlacedVersion();
    if (placedChanges_.size() == kPlacedChangesKept) placedChanges_.erase(placedChanges_.begin());
    placedChanges_.push_back({placedVersion_, merged.rects()});
}

void Emitter::tick() {
    particles.reset();
    fitToDevice();
    rt::BitmapData& canvas = *bitmapData;
    std::vector<gfx::IntRect> changed;
    if (drawsIntoFrame) {
        forget(changed);
        keepFewSprites();
    } else {
        clearLastDrawing(changed);
    }
    const gfx::IntRect area{0, 0, wholePixels(bounds.width * scale_), wholePixels(bounds.height * scale_)};
    const bool found = particles.first != nullptr;
    for (Particle* p = particles.current; p; p = particles.next()) {
        const uint32_t age = p->currentFrame++;
        if (age < p->totalFrames) {
            const double f = 1.0 - static_cast<double>(p->currentFrame) / static_cast<double>(p->totalFrames);
            const double heading = p->degree * std::numbers::pi / 180.0;
            p->x += p->speed * std::cos(heading) * f;
            p->y += p->speed * std::sin(heading) * f;
            if (!p->bitmapData) continue;
            if (drawsIntoFrame) {
                // Only noted: the display blends it when it draws the frame.
                const Faded* faded = sprite(*p->bitmapData, p->cell());
                if (!faded) continue;
                const gfx::Canvas::SpriteAt at{faded->surface.get(), onPixel(p->x * scale_), onPixel(p->y * scale_),
                                               &faded->rows};
                const gfx::IntRect box =
                    gfx::IntRect{at.x + faded->painted.x, at.y + faded->painted.y, faded->painted.width, faded->painted.height}
                        .intersected(area);
                if (box.empty()) continue;
                placed_.push_back(at);
                placedBoxes_.push_back(box);
                changed.push_back(box);
                continue;
            }
            const gfx::IntRect box = p->paint(canvas, pictureAtScale(*p->bitmapData), scale_);
            if (box.empty()) continue;
            drawn_.push_back(box);
            changed.push_back(box);
        } else {
            particles.remove(p);
        }
    }
    if (drawsIntoFrame) {
        changedInFrame(changed);
    } else {
        // The boxes go to the display merged into a few, so that it walks a short list.
        rt::DamageRegion merged, shown;
        merged.limit = shown.limit = {0, 0, canvas.width(), canvas.height()};
        for (const gfx::IntRect& box : changed) merged.add(box);
        for (const gfx::IntRect& box : drawn_) shown.add(box);
        canvas.touched(merged.rects());
        shown_ = shown.rects();
        drawnVersion_ = canvas.version();
    }
    if (!found && onDone) {
        // Taken out before the call: the callback may set a new one, or drop the emitter.
        std::function<void()> done = std::move(onDone);
        onDone = nullptr;
        done();
    }
}

}  // namespace ps
