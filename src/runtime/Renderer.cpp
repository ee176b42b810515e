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
            marks_.push_back({o.serial(), &o, area, place.h, o.contentVersion(), m, a >= 1 && !inGroup, group ? 1.0 : a});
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
    std::vector<size_t> inBoth(end, SIZE_MAX);  // for each mark of this frame, its place in `both`
    for (size_t i = 0; i < end; ++i) {
        auto it = before.find(marks_[i].serial);
        if (it == before.end()) continue;
        kept[it->second] = true;
        inBoth[i] = both.size();
        both.push_back(i);
        oldIndex.push_back(it->second);
    }
    // Objects that changed places in the stacking order: all but a longest run that kept its
    // order are drawn again, which covers every pair that swapped.
    std::vector<size_t> stayed = longestIncreasing(oldIndex);
    std::vector<bool> inOrder(both.size(), false);
    for (size_t k : stayed) inOrder[k] = true;

    // What changed, each with where it lies in the stacking order of this frame (`at`) or, for
    // what went, of the last (`was`); and whether it kept its place among the objects that did.
    struct Hurt {
        gfx::IntRect area;
        size_t at, was;
        bool ordered;
    };
    std::vector<Hurt> hurts;
    // Objects that are drawn exactly as in the last frame, in the same order among the others.
    std::vector<size_t> still;
    for (size_t i = 0; i < end; ++i) {
        const Mark& n = marks_[i];
        if (inBoth[i] == SIZE_MAX) {
            hurts.push_back({n.area, i, SIZE_MAX, true});
            continue;
        }
        const size_t k = inBoth[i];
        const Mark& o = lastMarks_[oldIndex[k]];
        const bool ordered = inOrder[k];
        if (!ordered) {
            hurts.push_back({n.area, i, oldIndex[k], false});
            hurts.push_back({o.area, i, oldIndex[k], false});
        } else if (n.placement != o.placement || n.area != o.area) {
            hurts.push_back({o.area, i, oldIndex[k], true});
            hurts.push_back({n.area, i, oldIndex[k], true});
        } else if (n.content != o.content) {
            // Only the content changed: the object may say which part of it did.
            std::vector<Rect> parts;
            if (n.object->contentChangedSince(o.content, parts)) {
                for (const Rect& p : parts)
                    hurts.push_back({deviceArea(n.device, p, kBleed).intersected(n.area), i, oldIndex[k], true});
            } else {
                hurts.push_back({n.area, i, oldIndex[k], true});
            }
        } else {
            still.push_back(i);
        }
    }
    for (size_t i = 0; i < lastEnd; ++i)
        if (!kept[i]) hurts.push_back({lastMarks_[i].area, SIZE_MAX, i, true});

    // A change under an opaque object that is drawn as before, with nothing changing over it,
    // cannot be seen: the frame keeps what it shows there (the caps over the ends of a sliding
    // bar, say). Only objects that kept their order count, over changes that kept theirs.
    struct Cover {
        gfx::IntRect area;
        size_t at, was;
    };
    std::vector<Cover> covers;
    for (size_t i : still) {
        const Mark& n = marks_[i];
        if (!n.solid || n.area.width < 16 || n.area.height < 16) continue;
        bool over = false;
        for (const Hurt& h : hurts) over = over || (h.ordered && !h.area.intersected(n.area).empty());
        if (!over) continue;
        const gfx::IntRect opaque = n.object->opaqueArea(n.device).intersected(n.area);
        if (!opaque.empty()) covers.push_back({opaque, i, oldIndex[inBoth[i]]});
    }
    for (const Hurt& h : hurts) into.add(h.area);
    // Taken out of the region after the merging, which would otherwise fold a cover's area
    // back in: each cover over every change that reaches it.
    for (const Cover& c : covers) {
        bool over = true;
        for (const Hurt& h : hurts) {
            if (h.area.intersected(c.area).empty()) continue;
            over = over && h.ordered && (h.at == SIZE_MAX || c.at > h.at) && (h.was == SIZE_MAX || c.was > h.was);
        }
        if (over) into.subtract(c.area);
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
        canvas.setMatrix(Matrix::translation(-underBox_.x, -underBox_.y));
        std::vector<gfx::IntRect> inPicture;
        for (const gfx::IntRect& r : underRegion_.rects())
            inPicture.push_back({r.x - underBox_.x, r.y - underBox_.y, r.width, r.height});
        canvas.clipDevice(inPicture);
        canvas.fillOpaque(background);
        RenderPass under = pass;
        under.region = &underRegion_;
        under.part = RenderPass::Part::Under;
        under.split = split_;
        stage.render(canvas, 1.0, &under);
    }
    // Inside the picture's box, a copy and what lies over the split object; outside it (the
    // clock's box while the bar slides, say), everything.
    std::vector<gfx::IntRect> inside, outside;
    for (const gfx::IntRect& r : region_.rects()) {
        const gfx::IntRect in = r.intersected(underBox_);
        if (!in.empty()) inside.push_back(in);
        r.appendOutside(underBox_, outside);
    }
    gfx::Canvas canvas(*frame_);
    if (!outside.empty()) {
        DamageRegion elsewhere;
        for (const gfx::IntRect& r : outside) elsewhere.add(r);
        RenderPass all = pass;
        all.region = &elsewhere;
        canvas.save();
        canvas.clipDevice(outside);
        canvas.fillOpaque(background);
        stage.render(canvas, 1.0, &all);
        canvas.restore();
    }
    if (inside.empty()) return;
    DamageRegion over;
    for (const gfx::IntRect& r : inside) over.add(r);
    canvas.clipDevice(inside);
    // A split object that is one picture on whole pixels (a fade's curtain) is laid in the same
    // pass as the copy: each pixel read from both and written once.
    const DisplayObject* split = split_.back();
    const Mark* mark = splitMarks_ < lastMarks_.size() && lastMarks_[splitMarks_].object == split ? &lastMarks_[splitMarks_] : nullptr;
    gfx::IntRect at;
    const gfx::Surface* picture = mark && split->numChildren() == 0 ? split->wholePixelSurface(mark->device, at) : nullptr;
    // Only where nothing clips it: its mark, cut to the clip, then holds all of it.
    if (picture && at.intersected(mark->area) == at) {
        canvas.copyUnder(*under_, underBox_.x, underBox_.y, *picture, at.x, at.y, mark->alpha);
        pass.part = RenderPass::Part::Above;
    } else {
        canvas.copy(*under_, underBox_.x, underBox_.y);
        pass.part = RenderPass::Part::Over;
    }
    pass.region = &over;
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
    // The picture under a split object: made when one appears, dropped when it goes, and made
    // again over a larger box when the object reaches past the one it has.
    underRegion_.clear();
    gfx::IntRect reach;
    if (splitSerial_ != 0) {
        auto it = reach_.find(split_.back());
        if (it != reach_.end()) reach = it->second.intersected(all);
    }
    if (splitSerial_ == 0 || !dirtyRegions || reach.empty()) {
        under_.reset();
        underBox_ = {};
    } else if (!under_ || splitSerial_ != lastSplitSerial_ || whole || reach.united(underBox_) != underBox_) {
        underBox_ = under_ && splitSerial_ == lastSplitSerial_ && !whole ? reach.united(underBox_) : reach;
        if (!under_ || under_->width() != underBox_.width || under_->height() != underBox_.height)
            under_ = gfx::Surface::create(underBox_.width, underBox_.height);
        underRegion_.limit = underBox_;
        underRegion_.add(underBox_);
    } else {
        underRegion_.limit = underBox_;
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
