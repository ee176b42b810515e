#include "runtime/Renderer.h"

#include <algorithm>
#include <cmath>

#include "runtime/PictureArt.h"
#include "runtime/Stage.h"
#include "runtime/gfx/Canvas.h"

namespace rt {

namespace {

struct Hasher {
    uint64_t h = 1469598103934665603ull;
    void bytes(const void* p, size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        for (size_t i = 0; i < n; ++i) {
            h ^= b[i];
            h *= 1099511628211ull;
        }
    }
    template <class T>
    void add(const T& v) {
        bytes(&v, sizeof v);
    }
};

// Antialiased edges, smoothed scaling and the rasters' margins reach a little past an object's
// box; the area drawn again is widened by this many device pixels each way.
constexpr int kBleed = 4;

gfx::IntRect deviceArea(const Matrix& m, const Rect& local, int bleed) {
    const Rect r = m.apply(local);
    if (!(r.width > 0 && r.height > 0) || !std::isfinite(r.x) || !std::isfinite(r.y) || !std::isfinite(r.width) ||
        !std::isfinite(r.height))
        return {};
    constexpr double kFar = 1 << 24;
    const double l = std::clamp(std::floor(r.x) - bleed, -kFar, kFar), t = std::clamp(std::floor(r.y) - bleed, -kFar, kFar);
    const double rr = std::clamp(std::ceil(r.right()) + bleed, -kFar, kFar), b = std::clamp(std::ceil(r.bottom()) + bleed, -kFar, kFar);
    return {static_cast<int>(l), static_cast<int>(t), static_cast<int>(rr - l), static_cast<int>(b - t)};
}

// Indexes (into `seq`) of a longest run of strictly increasing values, in order.
std::vector<size_t> longestIncreasing(const std::vector<size_t>& seq) {
    std::vector<size_t> tails, tailAt, before(seq.size(), SIZE_MAX);
    for (size_t i = 0; i < seq.size(); ++i) {
        auto it = std::lower_bound(tails.begin(), tails.end(), seq[i]);
        const size_t k = static_cast<size_t>(it - tails.begin());
        if (it == tails.end()) {
            tails.push_back(seq[i]);
            tailAt.push_back(i);
        } else {
            *it = seq[i];
            tailAt[k] = i;
        }
        before[i] = k > 0 ? tailAt[k - 1] : SIZE_MAX;
    }
    std::vector<size_t> out;
    for (size_t i = tailAt.empty() ? SIZE_MAX : tailAt.back(); i != SIZE_MAX; i = before[i]) out.push_back(i);
    std::reverse(out.begin(), out.end());
    return out;
}

}  // namespace

Renderer::Renderer() = default;
Renderer::~Renderer() = default;

void Renderer::survey(const DisplayObject& o, const Matrix& parent, double parentAlpha, const gfx::IntRect& clip,
                      uint64_t chain, bool inGroup) {
    if (!o.visible) return;
    const double a = o.alpha * parentAlpha;
    if (a <= 0) return;
    Matrix m = parent * o.placement();
    gfx::IntRect inside = clip;
    Hasher key;
    key.add(chain);
    if (o.scrollRect) {
        inside = inside.intersected(deviceArea(m, {0, 0, o.scrollRect->width, o.scrollRect->height}, 0));
        m = m * Matrix::translation(-o.scrollRect->x, -o.scrollRect->y);
        key.add(inside);
    }
    // A translucent object with children is drawn as a group: its opacity reaches everything in
    // it, and its children are drawn at full strength inside.
    const bool group = a < 1 && o.numChildren() > 0;
    key.add(a);
    if (group) key.add(o.serial());
    const uint64_t inner = key.h;
    if (o.keepsUnder && !inGroup && splitSerial_ == 0) {
        splitSerial_ = o.serial();
        splitMarks_ = marks_.size();
        split_.clear();
        for (const DisplayObject* p = &o; p; p = p->parent()) split_.push_back(p);
        std::reverse(split_.begin(), split_.end());
    }
    const size_t first = marks_.size();
    gfx::IntRect reach;
    o.settle(m);
    const Rect content = o.paintedBounds();
    if (!content.empty()) {
        const gfx::IntRect area = deviceArea(m, content, kBleed).intersected(inside);
        if (!area.empty()) {
            Hasher place;
            place.add(inner);
            place.add(m);
            place.add(group ? 1.0 : a);
            marks_.push_back({o.serial(), &o, area, place.h, o.contentVersion(), m});
            reach = area;
        }
    }
    const double childAlpha = group ? 1.0 : a;
    for (auto& c : o.children()) survey(*c, m, childAlpha, inside, inner, inGroup || group);
    for (size_t i = first; i < marks_.size(); ++i) reach = reach.united(marks_[i].area);
    if (!reach.empty()) reach_[&o] = reach;
}

void Renderer::damage(size_t end, size_t lastEnd, DamageRegion& into) const {
    std::unordered_map<uint64_t, size_t> before;
    before.reserve(lastEnd);
    for (size_t i = 0; i < lastEnd; ++i) before.emplace(lastMarks_[i].serial, i);
    std::vector<bool> kept(lastEnd, false);
    // Objects drawn in both frames, in this frame's order, with their place in the last one.
    std::vector<size_t> both, oldIndex;
    for (size_t i = 0; i < end; ++i) {
        const Mark& n = marks_[i];
        auto it = before.find(n.serial);
        if (it == before.end()) {
            into.add(n.area);
            continue;
        }
        const Mark& o = lastMarks_[it->second];
        kept[it->second] = true;
        both.push_back(i);
        oldIndex.push_back(it->second);
        if (n.placement != o.placement || n.area != o.area) {
            into.add(o.area);
            into.add(n.area);
        } else if (n.content != o.content) {
            // Only the content changed: the object may say which part of it did.
            std::vector<Rect> parts;
            if (n.object->contentChangedSince(o.content, parts)) {
                for (const Rect& p : parts) into.add(deviceArea(n.device, p, kBleed).intersected(n.area));
            } else {
                into.add(n.area);
            }
        }
    }
    for (size_t i = 0; i < lastEnd; ++i)
        if (!kept[i]) into.add(lastMarks_[i].area);
    // Objects that changed places in the stacking order: all but a longest run that kept its
    // order are drawn again, which covers every pair that swapped.
    std::vector<size_t> stayed = longestIncreasing(oldIndex);
    std::vector<bool> inOrder(both.size(), false);
    for (size_t k : stayed) inOrder[k] = true;
    for (size_t k = 0; k < both.size(); ++k) {
        if (inOrder[k]) continue;
        into.add(marks_[both[k]].area);
        into.add(lastMarks_[oldIndex[k]].area);
    }
}

void Renderer::paint(const Stage& stage) {
    RenderPass pass;
    pass.reach = &reach_;
    pass.region = &region_;
    if (!under_) {
        gfx::Canvas canvas(*frame_);
        canvas.clipDevice(region_.rects());
        canvas.fillOpaque(background);
        stage.render(canvas, 1.0, &pass);
        return;
    }
    // What lies under the split object is brought up to date in its own picture, then copied
    // into the frame, and the split object and what lies over it are drawn on top.
    if (!underRegion_.empty()) {
        gfx::Canvas canvas(*under_);
        canvas.clipDevice(underRegion_.rects());
        canvas.fillOpaque(background);
        RenderPass under = pass;
        under.region = &underRegion_;
        under.part = RenderPass::Part::Under;
        under.split = split_;
        stage.render(canvas, 1.0, &under);
    }
    gfx::Canvas canvas(*frame_);
    canvas.clipDevice(region_.rects());
    canvas.copy(*under_);
    pass.part = RenderPass::Part::Over;
    pass.split = split_;
    stage.render(canvas, 1.0, &pass);
}

void Renderer::outline() {
    const gfx::IntRect all{0, 0, frame_->width(), frame_->height()};
    if (!shown_ || shown_->width() != all.width || shown_->height() != all.height) {
        shown_ = gfx::Surface::create(all.width, all.height);
        shown_->copyFrom(*frame_, all);
        outlined_.clear();
    }
    // Take off the outlines of the last frame, bring over what was drawn, and outline it.
    std::vector<gfx::IntRect> touched = outlined_;
    for (auto& r : changed_) touched.push_back(r);
    for (auto& r : touched) shown_->copyFrom(*frame_, r);
    gfx::Canvas canvas(*shown_);
    for (auto& r : changed_) {
        canvas.fillRect({double(r.x), double(r.y), double(r.width), 1}, 0xFFFF00FF);
        canvas.fillRect({double(r.x), double(r.bottom() - 1), double(r.width), 1}, 0xFFFF00FF);
        canvas.fillRect({double(r.x), double(r.y), 1, double(r.height)}, 0xFFFF00FF);
        canvas.fillRect({double(r.right() - 1), double(r.y), 1, double(r.height)}, 0xFFFF00FF);
    }
    outlined_ = changed_;
    changed_ = touched;
}

bool Renderer::render(const Stage& stage) {
    const int w = std::max(1, stage.surfaceWidth), h = std::max(1, stage.surfaceHeight);
    const gfx::IntRect all{0, 0, w, h};
    bool whole = false;
    if (!frame_ || frame_->width() != w || frame_->height() != h) {
        frame_ = gfx::Surface::create(w, h);
        shown_.reset();
        under_.reset();
        lastMarks_.clear();
        lastSplitMarks_ = 0;
        whole = true;
    }
    if (background != lastBackground_) whole = true;
    marks_.clear();
    reach_.clear();
    PictureArt::nextFrame(w, h, designArea);
    splitSerial_ = 0;
    splitMarks_ = 0;
    survey(stage, Matrix{}, 1.0, all, 0, false);
    region_.clear();
    region_.limit = all;
    if (whole || !dirtyRegions) {
        // Nothing to compare with, or asked to draw it all: only a frame with no change is spared.
        bool same = !whole && marks_.size() == lastMarks_.size();
        for (size_t i = 0; same && i < marks_.size(); ++i) {
            const Mark &n = marks_[i], &o = lastMarks_[i];
            same = n.serial == o.serial && n.placement == o.placement && n.content == o.content && n.area == o.area;
        }
        if (!same) region_.add(all);
    } else {
        damage(marks_.size(), lastMarks_.size(), region_);
    }
    // The picture under a split object: made when one appears, dropped when it goes.
    underRegion_.clear();
    underRegion_.limit = all;
    if (splitSerial_ == 0 || !dirtyRegions) {
        under_.reset();
    } else if (!under_ || splitSerial_ != lastSplitSerial_ || whole) {
        if (!under_) under_ = gfx::Surface::create(w, h);
        underRegion_.add(all);
    } else {
        damage(splitMarks_, lastSplitMarks_, underRegion_);
    }
    lastBackground_ = background;
    lastSplitSerial_ = splitSerial_;
    lastSplitMarks_ = splitMarks_;
    std::swap(marks_, lastMarks_);
    if (region_.empty()) {
        changed_.clear();
        return false;
    }
    paint(stage);
    changed_ = region_.rects();
    pixelsDrawn += static_cast<uint64_t>(region_.area());
    ++framesDrawn;
    if (showRedraw) outline();
    else shown_.reset();
    return true;
}

}  // namespace rt
