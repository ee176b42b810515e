#include "runtime/PictureArt.h"

#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <iostream>
#include <list>
#include <map>
#include <mutex>
#include <sstream>

#include "platform/RegularFile.h"
#include "runtime/SvgUses.h"
#include "runtime/gfx/VectorArt.h"

namespace rt {

// One SVG file, shared by every picture of it. `mutex` guards the parsed tree and the measures
// of its pictures: the tree is used by one thread at a time.
struct Drawing {
    std::string path;
    std::mutex mutex;
    std::unique_ptr<gfx::VectorArt> art;  // while parsed
    bool opened = false;                   // parsed once: the size and `error` are known
    std::string error;                     // why it cannot be read, when it cannot
    double width = 0, height = 0;
};

namespace {

// Every drawing by path, and the few kept parsed, most recently used first.
struct Drawings {
    std::mutex mutex;
    std::map<std::string, std::weak_ptr<Drawing>> byPath;
    std::list<std::shared_ptr<Drawing>> parsed;

    std::shared_ptr<Drawing> get(const std::string& path) {
        std::lock_guard lock(mutex);
        auto& slot = byPath[path];
        if (auto d = slot.lock()) return d;
        auto d = std::make_shared<Drawing>();
        d->path = path;
        slot = d;
        return d;
    }
    // `d` (whose lock the caller holds) was just used; the least recently used beyond the few
    // kept are let go, unless another thread is using one of them.
    void used(const std::shared_ptr<Drawing>& d) {
        std::vector<std::shared_ptr<Drawing>> beyond;
        {
            std::lock_guard lock(mutex);
            parsed.remove(d);
            parsed.push_front(d);
            while (parsed.size() > PictureArt::kParsedDrawings) {
                beyond.push_back(parsed.back());
                parsed.pop_back();
            }
        }
        for (auto& old : beyond) {
            std::unique_lock held(old->mutex, std::try_to_lock);
            if (held) {
                old->art.reset();
            } else {
                std::lock_guard lock(mutex);
                parsed.push_front(old);
            }
        }
    }
    void forget(Drawing* d) {
        std::lock_guard lock(mutex);
        parsed.remove_if([d](const std::shared_ptr<Drawing>& p) { return p.get() == d; });
    }
    size_t count() {
        std::lock_guard lock(mutex);
        return parsed.size();
    }
};

Drawings& drawings() {
    static Drawings* d = new Drawings();  // outlives every picture, even static ones
    return *d;
}

// Rasters of every picture, most recently used first, within one memory budget.
struct RasterCache {
    struct Entry {
        const PictureArt* owner;
        double scale;
        std::shared_ptr<gfx::Surface> surface;
        size_t bytes;
        bool aside = false;  // made ahead for a room next to the shown one, not drawn yet
        // The display's change (see `changes`) in which it was last drawn or on the display, or
        // for one made aside, the one it was made in.
        uint64_t shown = 0;
    };
    std::mutex mutex;
    std::list<Entry> entries;
    size_t bytes = 0;
    size_t budget = size_t{96} << 20;
    // How often the display has shown something else (a new room under a fade).
    uint64_t changes = 0;
    // Bytes of rasters being made at once on some thread, counted in as if held already: two
    // threads making the rasters a room needs never hold more together than the budget.
    size_t making = 0;

    // Drawn for the room shown, the one just left or the one before it: the player who turns
    // straight back, or goes into a close-up and out again, finds these still made.
    bool recent(const Entry& e) const { return e.shown + 2 >= changes; }
    // Made aside for the rooms next to one shown before this one, and never drawn.
    bool staleAside(const Entry& e) const { return e.aside && e.shown < changes; }

    std::shared_ptr<gfx::Surface> find(const PictureArt* owner, double scale, bool touch = true) {
        for (auto it = entries.begin(); it != entries.end(); ++it) {
            if (it->owner == owner && it->scale == scale) {
                if (touch) {
                    it->aside = false;
                    it->shown = changes;
                    entries.splice(entries.begin(), entries, it);
                }
                return it->surface;
            }
        }
        return nullptr;
    }
    std::shared_ptr<gfx::Surface> anyOf(const PictureArt* owner, double& scale) {
        for (auto& e : entries) {
            if (e.owner == owner) {
                scale = e.scale;
                return e.surface;
            }
        }
        return nullptr;
    }
    void add(const PictureArt* owner, double scale, std::shared_ptr<gfx::Surface> s) {
        if (find(owner, scale)) return;  // another thread made it meanwhile
        size_t b = s->bytes();
        entries.push_front({owner, scale, std::move(s), b, false, changes});
        bytes += b;
        trim();
    }
    // Lets go of what trim would, before a raster of `more` bytes is made, so that the cache
    // does not first grow past its budget by that raster; it counts as `making` until the
    // maker takes it off again.
    void makeRoom(size_t more) {
        making += more;
        trim(true);
    }
    void trim(bool beforeAdding = false) {
        // Keep at least the raster just made, and every raster of a picture on the display now:
        // with only changed areas drawn, a picture that stands still is not drawn for a long
        // time, yet the next fade needs it at once. What was made ahead for rooms next to an
        // earlier one goes first, then what no recent room drew, then what was made ahead for
        // the rooms next to this one, and the least recently drawn of the rest last.
        // (Before a raster is added, the one most recently drawn may go too.)
        const auto keep = [&] { return beforeAdding || entries.empty() ? entries.begin() : std::next(entries.begin()); };
        const std::function<bool(const Entry&)> passes[] = {
            [&](const Entry& e) { return staleAside(e); },
            [&](const Entry& e) { return !e.aside && !recent(e); },
            [&](const Entry& e) { return e.aside; },
            [&](const Entry&) { return true; },
        };
        for (const auto& goes : passes) {
            auto it = entries.end();
            while (bytes + making > budget && it != keep()) {
                --it;
                if (it->owner->onDisplay() || !goes(*it)) continue;
                bytes -= it->bytes;
                it = entries.erase(it);
            }
        }
    }
    // Makes room for `more` bytes made aside, letting go only of what goesAside allows, least
    // recent first: what the player has just seen may be seen again (they often turn straight
    // back), and what was made ahead for this room came first; neither is pushed out by a later
    // guess (in a page, only what was last seen kForgottenAfterChanges changes of the display ago
    // may go beside what was made aside). False when that is not enough.
    bool makeRoomAside(size_t more) {
        if (more > budget) return false;
        auto it = entries.end();
        while (bytes + making + more > budget && it != entries.begin()) {
            --it;
            if (it->owner->onDisplay() || !goesAside(*it)) continue;
            bytes -= it->bytes;
            it = entries.erase(it);
        }
        // Then those of pictures not seen for a few changes of the display, where that is allowed.
        it = entries.end();
        while (PictureArt::kForgottenAfterChanges && bytes + making + more > budget && it != entries.begin()) {
            --it;
            if (it->aside || it->owner->onDisplay() ||
                it->owner->changesSinceSeen() < PictureArt::kForgottenAfterChanges)
                continue;
            bytes -= it->bytes;
            it = entries.erase(it);
        }
        return bytes + making + more <= budget;
    }
    // What a raster made ahead may push out: on the desktop what was made ahead for the rooms
    // next to an earlier one and what no recent room drew; in a page what was made aside and
    // never drawn.
    bool goesAside(const Entry& e) const {
#ifdef __EMSCRIPTEN__
        return e.aside;
#else
        return staleAside(e) || (!e.aside && !recent(e));
#endif
    }
    // The display shows something else from now on: the rasters of what it showed until now
    // count as drawn in the room left, though a still picture was drawn only when it came.
    void leaveDisplay() {
        for (Entry& e : entries)
            if (e.owner->onDisplay()) e.shown = changes;
        ++changes;
    }
    void drop(const PictureArt* owner) {
        for (auto it = entries.begin(); it != entries.end();) {
            if (it->owner == owner) {
                bytes -= it->bytes;
                it = entries.erase(it);
            } else {
                ++it;
            }
        }
    }
    // Follows the stage's surface: so many screens of its pixels, and never less than so many
    // design screens of `designArea` pixels.
    void follow(int surfaceWidth, int surfaceHeight, double designArea) {
        const double pixels = static_cast<double>(surfaceWidth) * surfaceHeight;
        const auto b = static_cast<size_t>(std::max(pixels * PictureArt::kScreensOfRasters,
                                                    designArea * PictureArt::kLeastDesignScreens) * 4);
        if (b == budget) return;
        budget = b;
        trim();
    }
};

std::atomic<size_t> onDemand{0};

RasterCache& cache() {
    static RasterCache* c = new RasterCache();  // outlives every picture, even static ones
    return *c;
}

// Scales are rounded to eighths of an octave, so a tween of an object's size reuses a few
// rasters instead of making one per frame.
double bucket(double s) {
    s = std::clamp(s, 1.0 / 32, 16.0);
    return std::exp2(std::round(std::log2(s) * 8) / 8);
}

// The drawing's measure of an element can reach far beyond what it paints (a thin straight
// stroke stretches it back to the drawing's origin), so the box is trimmed to the pixels
// actually painted.
Rect paintedArea(const gfx::VectorArt& art, const std::string& id, double docW, double docH, Rect ink) {
    if (ink.empty()) return ink;
    int w = static_cast<int>(std::ceil(ink.width)) + 2, hgt = static_cast<int>(std::ceil(ink.height)) + 2;
    if (static_cast<double>(w) * hgt > 64e6) return ink;
    auto s = gfx::Surface::create(w, hgt);
    if (s->width() != w || s->height() != hgt) return ink;
    art.render(*s, Matrix::translation(1 - std::floor(ink.x), 1 - std::floor(ink.y)), id, docW, docH);
    const uint8_t* data = s->pixels();
    const int stride = s->stride();
    int minX = w, minY = hgt, maxX = -1, maxY = -1;
    for (int y = 0; y < hgt; ++y) {
        const uint8_t* row = data + static_cast<std::ptrdiff_t>(y) * stride;
        for (int x = 0; x < w; ++x) {
            uint32_t px;
            std::memcpy(&px, row + x * 4, 4);
            if ((px >> 24) == 0) continue;
            minX = std::min(minX, x);
            maxX = std::max(maxX, x);
            minY = std::min(minY, y);
            maxY = std::max(maxY, y);
        }
    }
    if (maxX < 0) return ink;
    double left = std::floor(ink.x) - 1 + minX, top = std::floor(ink.y) - 1 + minY;
    Rect trimmed{left, top, static_cast<double>(maxX - minX + 1), static_cast<double>(maxY - minY + 1)};
    // Never grow past the drawing's own measure.
    double l = std::max(trimmed.x, ink.x), t = std::max(trimmed.y, ink.y);
    double r = std::min(trimmed.right(), ink.right()), b = std::min(trimmed.bottom(), ink.bottom());
    return r > l && b > t ? Rect{l, t, r - l, b - t} : ink;
}

// Parses the drawing unless it is parsed; the caller holds its lock. False with the reason.
bool parse(Drawing& d, std::string& error) {
    if (d.art) return true;
    if (d.opened && !d.error.empty()) {
        error = d.error;
        return false;
    }
    const std::string& path = d.path;
    auto fail = [&](std::string why) {
        d.opened = true;
        d.error = std::move(why);
        error = d.error;
        return false;
    };
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        return fail("the picture file " + path +
                    (ec && ec != std::errc::no_such_file_or_directory ? " cannot be examined: " + ec.message() : " does not exist"));
    }
    std::string why, svg;
    if (!platform::readRegularFile(path, PictureArt::kMaxFileBytes, svg, why)) return fail("the picture file " + path + " cannot be read: " + why);
    const SvgUses uses = SvgUses::measure(svg, PictureArt::kMaxDrawnElements);
    if (uses.ring) return fail("the picture file " + path + " has a <use> that draws itself, through the element it names");
    if (uses.drawn > PictureArt::kMaxDrawnElements)
        return fail("the picture file " + path + " draws more than " + std::to_string(PictureArt::kMaxDrawnElements) +
                    " elements once its <use> references are followed");
    auto art = gfx::VectorArt::open(path, why);
    if (!art) return fail("the picture file " + path + " is not a readable SVG: " + why);
    double w = 0, h = 0;
    if (!art->size(w, h)) return fail("the picture file " + path + " gives no size: it needs width and height or a viewBox");
    std::ostringstream size;
    size << w << " x " << h;
    if (!(w > 0 && h > 0))
        return fail("the picture file " + path + " has no size (" + size.str() + "): its width and height or its viewBox must be more than 0");
    if (!(w <= PictureArt::kMaxSize && h <= PictureArt::kMaxSize))
        return fail("the picture file " + path + " is " + size.str() + " design pixels, larger than 8192 x 8192");
    d.opened = true;
    d.width = w;
    d.height = h;
    d.art = std::move(art);
    return true;
}

}  // namespace

std::shared_ptr<PictureArt> PictureArt::load(const std::string& path, const std::string& element,
                                             std::optional<Point> origin, std::string& error) {
    std::shared_ptr<PictureArt> art(new PictureArt());
    art->drawing_ = drawings().get(path);
    art->element_ = element;
    art->requestedOrigin_ = origin;
    if (!art->measure(error)) return nullptr;
    return art;
}

std::shared_ptr<PictureArt> PictureArt::deferred(const std::string& path, const std::string& element,
                                                 std::optional<Point> origin, std::string where) {
    std::shared_ptr<PictureArt> art(new PictureArt());
    art->drawing_ = drawings().get(path);
    art->element_ = element;
    art->requestedOrigin_ = origin;
    art->where_ = std::move(where);
    return art;
}

PictureArt::~PictureArt() {
    {
        std::lock_guard lock(cache().mutex);
        cache().drop(this);
    }
    // The last picture of a drawing takes its parsed tree along.
    if (drawing_.use_count() == 2) drawings().forget(drawing_.get());
}

bool PictureArt::measure(std::string& error) const {
    if (measured_.load(std::memory_order_acquire)) {
        error = error_;
        return !failed_;
    }
    std::lock_guard lock(drawing_->mutex);
    return measureLocked(error);
}

bool PictureArt::measureLocked(std::string& error) const {
    if (measured_.load(std::memory_order_acquire)) {
        error = error_;
        return !failed_;
    }
    auto done = [&](bool ok) {
        failed_ = !ok;
        if (!ok) error_ = error;
        measured_.store(true, std::memory_order_release);
        return ok;
    };
    Drawing& d = *drawing_;
    if (!parse(d, error)) return done(false);
    drawings().used(drawing_);
    const double w = d.width, h = d.height;
    // An element is measured from its pixels: it waits until its drawing can be rendered.
    if (!element_.empty() && d.art->hasElement(element_) && !d.art->ready(element_)) {
        error.clear();
        return false;
    }
    if (element_.empty()) {
        origin_ = requestedOrigin_.value_or(Point{0, 0});
        box_ = {-origin_.x, -origin_.y, w, h};
        return done(true);
    }
    if (!d.art->hasElement(element_)) {
        error = "the picture file " + d.path + " has no element with the id '" + element_ + "'";
        return done(false);
    }
    Rect ink;
    std::string why;
    if (!d.art->measure(element_, w, h, ink, why)) {
        error = "the element '" + element_ + "' of " + d.path + " cannot be measured: " + why;
        return done(false);
    }
    if (!(ink.width <= kMaxSize && ink.height <= kMaxSize)) {
        error = "the element '" + element_ + "' of " + d.path + " paints an area larger than 8192 x 8192 design pixels";
        return done(false);
    }
    Rect painted = paintedArea(*d.art, element_, w, h, ink);
    origin_ = requestedOrigin_.value_or(Point{painted.x, painted.y});
    box_ = {painted.x - origin_.x, painted.y - origin_.y, painted.width, painted.height};
    return done(true);
}

void PictureArt::reportLate() const {
    if (where_.empty() || reported_.exchange(true)) return;
    std::cerr << where_ << ": " << error_ << "\n";
}

Rect PictureArt::box() const {
    std::string error;
    if (!measure(error)) {
        if (measured_.load(std::memory_order_acquire)) reportLate();
        return {};
    }
    return box_;
}

size_t PictureArt::cachedBytes() {
    std::lock_guard lock(cache().mutex);
    return cache().bytes;
}

size_t PictureArt::cacheBudget() {
    std::lock_guard lock(cache().mutex);
    return cache().budget;
}

namespace {
std::atomic<uint64_t> framesSeen{1};
std::atomic<uint64_t> displaysShown{0};  // changes of the display so far
}  // namespace

void PictureArt::nextFrame(int surfaceWidth, int surfaceHeight, double designArea) {
    framesSeen.fetch_add(1, std::memory_order_relaxed);
    std::lock_guard lock(cache().mutex);
    cache().follow(surfaceWidth, surfaceHeight, designArea);
    // Pictures that have left the display since the last raster was made let theirs go now,
    // so that the cache is back within its budget between changes, not only at the next one.
    if (cache().bytes > cache().budget) cache().trim();
}

void PictureArt::displayChanged() {
    {
        std::lock_guard lock(cache().mutex);
        cache().leaveDisplay();
    }
    // Past the frames onDisplay looks back over.
    framesSeen.fetch_add(8, std::memory_order_relaxed);
    displaysShown.fetch_add(1, std::memory_order_relaxed);
}

void PictureArt::seen() const {
    seenIn_.store(framesSeen.load(std::memory_order_relaxed), std::memory_order_relaxed);
    seenInDisplay_.store(displaysShown.load(std::memory_order_relaxed), std::memory_order_relaxed);
}

void PictureArt::wanted() const { seenInDisplay_.store(displaysShown.load(std::memory_order_relaxed), std::memory_order_relaxed); }

uint64_t PictureArt::changesSinceSeen() const {
    return displaysShown.load(std::memory_order_relaxed) - seenInDisplay_.load(std::memory_order_relaxed);
}

bool PictureArt::onDisplay() const {
    // Seen in one of the last few frames (two renderers may count frames, in tests).
    return seenIn_.load(std::memory_order_relaxed) + 4 >= framesSeen.load(std::memory_order_relaxed);
}


size_t PictureArt::parsedDrawings() { return drawings().count(); }

size_t PictureArt::rastersMadeOnDemand() { return onDemand.load(std::memory_order_relaxed); }

double PictureArt::rasterScale(double device, const Rect& b, bool changing) const {
    // A picture that keeps still is rastered at exactly the scale it is drawn at, so that it is
    // copied to whole pixels rather than resampled; one whose scale keeps changing shares a few
    // rasters at rounded scales instead of having one made each frame.
    // (The exact scale is kept to 20 bits after the point, so that the last digits' wobble of a
    // turning picture's scale does not ask for a new raster each frame.)
    const double s = changing ? bucket(device) : std::round(std::clamp(device, 1.0 / 32, 16.0) * 0x1p20) / 0x1p20;
    const double longest = std::max(b.width, b.height);
    return longest * s > kMaxRaster ? kMaxRaster / longest : s;
}

std::shared_ptr<gfx::Surface> PictureArt::render(double scale, bool& made) const {
    made = false;
    const Rect b = box_;
    int w = std::max(1, static_cast<int>(std::ceil(b.width * scale)) + 2);
    int h = std::max(1, static_cast<int>(std::ceil(b.height * scale)) + 2);
    // One thread renders a drawing at a time: what another made while this one waited is used.
    std::lock_guard lock(drawing_->mutex);
    {
        std::lock_guard held(cache().mutex);
        if (auto s = cache().find(this, scale, false)) return s;
    }
    std::shared_ptr<gfx::Surface> s = gfx::Surface::create(w, h);
    if (s->width() != w || s->height() != h) return nullptr;
    std::string error;
    if (!parse(*drawing_, error)) return nullptr;
    // Nothing is kept of a drawing not ready yet: it is drawn once it is.
    if (!drawing_->art->ready(element_)) return nullptr;
    // One pixel of margin keeps antialiased edges whole; the drawing's point `origin` is the
    // picture's (0, 0).
    const Matrix m = Matrix::translation(1, 1) * Matrix::scaling(scale, scale) *
                     Matrix::translation(-b.x - origin_.x, -b.y - origin_.y);
    drawing_->art->render(*s, m, element_, drawing_->width, drawing_->height);
    drawings().used(drawing_);
    made = true;
    return s;
}

std::shared_ptr<gfx::Surface> PictureArt::raster(double scale, bool counted) const {
    const auto more = static_cast<size_t>((std::ceil(box_.width * scale) + 2) * (std::ceil(box_.height * scale) + 2) * 4);
    {
        std::lock_guard lock(cache().mutex);
        if (auto s = cache().find(this, scale)) return s;
        cache().makeRoom(more);
    }
    bool made = false;
    auto s = render(scale, made);
    std::lock_guard lock(cache().mutex);
    cache().making -= more;
    if (!s) return nullptr;
    if (made && counted) onDemand.fetch_add(1, std::memory_order_relaxed);
    cache().add(this, scale, s);
    return s;
}

void PictureArt::prepareNow(double device) const {
    std::string error;
    if (!measure(error) || box_.empty()) return;
    raster(rasterScale(device, box_), false);
}

bool PictureArt::ready() const {
    std::lock_guard lock(drawing_->mutex);
    std::string error;
    if (!parse(*drawing_, error)) return true;  // nothing to wait for
    return drawing_->art->ready(element_, true);
}

bool PictureArt::prepare(double device) const {
    std::string error;
    if (!measure(error)) return true;  // nothing to make
    if (box_.empty()) return true;
    const double scale = rasterScale(device, box_);
    const auto bytes = static_cast<size_t>((std::ceil(box_.width * scale) + 2) * (std::ceil(box_.height * scale) + 2) * 4);
    {
        std::lock_guard lock(cache().mutex);
        if (cache().find(this, scale, false)) {
            wanted();
            return true;
        }
        if (!cache().makeRoomAside(bytes)) return false;
        cache().making += bytes;
    }
    bool made = false;
    auto s = render(scale, made);
    std::lock_guard lock(cache().mutex);
    cache().making -= bytes;
    if (!s || !made) return true;
    if (cache().find(this, scale, false)) {
        wanted();
        return true;
    }
    // Made aside, it never pushes out what the room shown now has drawn.
    const size_t b = s->bytes();
    if (!cache().makeRoomAside(b)) return false;
    cache().entries.push_front({this, scale, std::move(s), b, true, cache().changes});
    cache().bytes += b;
    return true;
}

PictureArt::Progress PictureArt::prepareSome(double device, double ms) const {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double, std::milli>(ms);
    std::string error;
    if (!measure(error) || box_.empty()) return Progress::Made;  // nothing to make
    const double scale = rasterScale(device, box_);
    const int w = std::max(1, static_cast<int>(std::ceil(box_.width * scale)) + 2);
    const int h = std::max(1, static_cast<int>(std::ceil(box_.height * scale)) + 2);
    const size_t bytes = static_cast<size_t>(w) * static_cast<size_t>(h) * 4;
    {
        std::lock_guard lock(cache().mutex);
        if (cache().find(this, scale, false)) {
            partial_.reset();
            wanted();
            return Progress::Made;
        }
        if (!cache().makeRoomAside(bytes)) return Progress::Full;
    }
    if (!partial_ || partialScale_ != scale || partial_->width() != w || partial_->height() != h) {
        partial_ = gfx::Surface::create(w, h);
        partialScale_ = scale;
        partialRows_ = 0;
        if (partial_->width() != w || partial_->height() != h) {
            partial_.reset();
            return Progress::Made;  // cannot be made
        }
    }
    // As render() makes it whole: each band is the same drawing moved up by whole rows.
    const Matrix m = Matrix::translation(1, 1) * Matrix::scaling(scale, scale) *
                     Matrix::translation(-box_.x - origin_.x, -box_.y - origin_.y);
    // Bands begin on every 16th row, so that a pattern laid on the device's pixels (dithering)
    // meets each band as it meets the whole.
    const int rows = std::min(h, std::max(16, kBandPixels / w / 16 * 16));
    do {
        const int top = partialRows_, n = std::min(rows, h - top);
        auto band = gfx::Surface::create(w, n);
        if (band->width() != w || band->height() != n) {
            partial_.reset();
            return Progress::Made;
        }
        {
            std::lock_guard lock(drawing_->mutex);
            if (!parse(*drawing_, error)) {
                partial_.reset();
                return Progress::Made;
            }
            if (!drawing_->art->ready(element_)) return Progress::More;
            drawing_->art->render(*band, Matrix::translation(0, -top) * m, element_, drawing_->width, drawing_->height);
            drawings().used(drawing_);
        }
        const uint8_t* from = band->pixels();
        uint8_t* to = partial_->pixels();
        for (int y = 0; y < n; ++y)
            std::memcpy(to + static_cast<std::ptrdiff_t>(top + y) * partial_->stride(),
                        from + static_cast<std::ptrdiff_t>(y) * band->stride(), static_cast<size_t>(w) * 4);
        partialRows_ += n;
    } while (partialRows_ < h && std::chrono::steady_clock::now() < until);
    if (partialRows_ < h) return Progress::More;
    partial_->pixelsChanged();
    std::shared_ptr<gfx::Surface> s = std::move(partial_);
    partial_.reset();
    std::lock_guard lock(cache().mutex);
    if (cache().find(this, scale, false)) {
        wanted();
        return Progress::Made;
    }
    const size_t b = s->bytes();
    if (!cache().makeRoomAside(b)) return Progress::Full;
    cache().entries.push_front({this, scale, std::move(s), b, true, cache().changes});
    cache().bytes += b;
    return Progress::Made;
}

void PictureArt::draw(gfx::Canvas& canvas, double alpha, bool changing) const {
    const Rect b = box();
    if (b.empty()) return;
    const Matrix m = canvas.matrix();
    double device = std::max(std::hypot(m.a, m.b), std::hypot(m.c, m.d));
    if (!(device > 0)) return;
    double s = rasterScale(device, b, changing);
    auto r = raster(s);
    if (!r) return;
    canvas.save();
    canvas.translate(b.x, b.y);
    canvas.scale(1 / s, 1 / s);
    canvas.translate(-1, -1);
    canvas.drawSurface(*r, alpha, gfx::Filter::Smooth);
    canvas.restore();
}

gfx::IntRect PictureArt::opaqueArea(const Matrix& m, bool changing) const {
    const Rect b = box();
    if (b.empty()) return {};
    const double device = std::max(std::hypot(m.a, m.b), std::hypot(m.c, m.d));
    if (!(device > 0)) return {};
    const double s = rasterScale(device, b, changing);
    std::shared_ptr<gfx::Surface> r;
    {
        std::lock_guard lock(cache().mutex);
        r = cache().find(this, s, false);
    }
    if (!r) return {};
    // Where draw() lays the raster, and whether it is copied there rather than resampled.
    const Matrix at = m * Matrix::translation(b.x, b.y) * Matrix::scaling(1 / s, 1 / s) * Matrix::translation(-1, -1);
    constexpr double kSame = 1e-6;
    if (!(std::abs(at.a - 1) < kSame && std::abs(at.d - 1) < kSame && std::abs(at.b) < kSame && std::abs(at.c) < kSame))
        return {};
    const gfx::IntRect o = r->opaqueArea();
    if (o.empty()) return {};
    return {o.x + static_cast<int>(std::floor(at.tx + 0.5)), o.y + static_cast<int>(std::floor(at.ty + 0.5)), o.width, o.height};
}

bool PictureArt::hit(Point p) const {
    const Rect b = box();
    if (!b.contains(p)) return false;
    double s = 1;
    std::shared_ptr<gfx::Surface> r;
    {
        std::lock_guard lock(cache().mutex);
        r = cache().anyOf(this, s);
    }
    if (!r) {
        s = rasterScale(1, b);
        r = raster(s);
        if (!r) return false;
    }
    int px = static_cast<int>(std::floor((p.x - b.x) * s)) + 1;
    int py = static_cast<int>(std::floor((p.y - b.y) * s)) + 1;
    return (r->pixel(px, py) >> 24) != 0;
}

}  // namespace rt
