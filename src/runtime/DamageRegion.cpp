#include "runtime/DamageRegion.h"

#include <algorithm>
#include <limits>

namespace rt {

namespace {

// Merging two rectangles is worth it when the union adds little that neither covered: little
// beside the smaller of the two, so that a sparkle at the edge of a fading room does not draw a
// strip the room's height again.
bool worthMerging(const gfx::IntRect& a, const gfx::IntRect& b) {
    const gfx::IntRect u = a.united(b);
    return u.area() <= a.area() + b.area() + std::min(a.area(), b.area()) / 4 + 64 * 64;
}

}  // namespace

void DamageRegion::add(const gfx::IntRect& in) { put(in, true); }

void DamageRegion::put(const gfx::IntRect& in, bool split) {
    gfx::IntRect r = limit.empty() ? in : in.intersected(limit);
    if (r.empty()) return;
    // Fold in every rectangle it sits close to, until none is left; a merged rectangle may
    // reach new neighbours, so look again.
    for (bool merged = true; merged;) {
        merged = false;
        for (size_t i = 0; i < rects_.size(); ++i) {
            const gfx::IntRect o = rects_[i];
            if ((!split && !o.intersected(r).empty()) || worthMerging(o, r)) {
                r = r.united(o);
                rects_.erase(rects_.begin() + static_cast<std::ptrdiff_t>(i));
                merged = true;
                break;
            }
        }
    }
    if (!split) {
        rects_.push_back(r);
    } else {
        // It may still overlap rectangles whose union with it would take in much that neither
        // holds (a sparkle over the edge of a fading room): of each such pair, the smaller keeps
        // only its parts outside the larger.
        std::vector<gfx::IntRect> cut, pieces{r}, next;
        for (size_t i = 0; i < rects_.size();) {
            const gfx::IntRect o = rects_[i];
            if (o.area() < r.area() && !o.intersected(r).empty()) {
                o.appendOutside(r, cut);
                rects_.erase(rects_.begin() + static_cast<std::ptrdiff_t>(i));
            } else {
                ++i;
            }
        }
        for (const gfx::IntRect& o : rects_) {
            if (o.intersected(r).empty()) continue;
            next.clear();
            for (const gfx::IntRect& p : pieces) p.appendOutside(o, next);
            pieces.swap(next);
        }
        rects_.insert(rects_.end(), pieces.begin(), pieces.end());
        rects_.insert(rects_.end(), cut.begin(), cut.end());
    }
    while (rects_.size() > kMostRects) {
        size_t bi = 0, bj = 1;
        long long best = std::numeric_limits<long long>::max();
        for (size_t i = 0; i < rects_.size(); ++i)
            for (size_t j = i + 1; j < rects_.size(); ++j) {
                const long long waste = rects_[i].united(rects_[j]).area() - rects_[i].area() - rects_[j].area();
                if (waste < best) {
                    best = waste;
                    bi = i;
                    bj = j;
                }
            }
        gfx::IntRect u = rects_[bi].united(rects_[bj]);
        rects_.erase(rects_.begin() + static_cast<std::ptrdiff_t>(bj));
        rects_.erase(rects_.begin() + static_cast<std::ptrdiff_t>(bi));
        // Merged with all it overlaps, so that the rectangles only get fewer.
        put(u, false);
    }
}

void DamageRegion::subtract(const gfx::IntRect& cut) {
    std::vector<gfx::IntRect> left;
    for (const gfx::IntRect& r : rects_) r.appendOutside(cut, left);
    rects_ = std::move(left);
}

long long DamageRegion::area() const {
    long long a = 0;
    for (auto& r : rects_) a += r.area();
    return a;
}

gfx::IntRect DamageRegion::box() const {
    gfx::IntRect b;
    for (auto& r : rects_) b = b.united(r);
    return b;
}

bool DamageRegion::touches(const gfx::IntRect& r) const {
    for (auto& o : rects_)
        if (!o.intersected(r).empty()) return true;
    return false;
}

}  // namespace rt
