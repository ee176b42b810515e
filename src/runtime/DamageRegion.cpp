#include "runtime/DamageRegion.h"

#include <limits>

namespace rt {

namespace {

// Merging two rectangles is worth it when the union adds little that neither covered.
bool worthMerging(const gfx::IntRect& a, const gfx::IntRect& b) {
    const gfx::IntRect u = a.united(b);
    return u.area() <= a.area() + b.area() + (a.area() + b.area()) / 4 + 64 * 64;
}

}  // namespace

void DamageRegion::add(const gfx::IntRect& in) {
    gfx::IntRect r = limit.empty() ? in : in.intersected(limit);
    if (r.empty()) return;
    // Fold in every rectangle it overlaps or sits close to, until none is left; a merged
    // rectangle may reach new neighbours, so look again.
    for (bool merged = true; merged;) {
        merged = false;
        for (size_t i = 0; i < rects_.size(); ++i) {
            const gfx::IntRect& o = rects_[i];
            if (!o.intersected(r).empty() || worthMerging(o, r)) {
                r = r.united(o);
                rects_.erase(rects_.begin() + static_cast<std::ptrdiff_t>(i));
                merged = true;
                break;
            }
        }
    }
    rects_.push_back(r);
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
        add(u);
    }
}

void DamageRegion::subtract(const gfx::IntRect& cut) {
    std::vector<gfx::IntRect> left;
    for (const gfx::IntRect& r : rects_) {
        const gfx::IntRect in = r.intersected(cut);
        if (in.empty()) {
            left.push_back(r);
            continue;
        }
        const gfx::IntRect parts[] = {{r.x, r.y, r.width, in.y - r.y},
                                      {r.x, in.bottom(), r.width, r.bottom() - in.bottom()},
                                      {r.x, in.y, in.x - r.x, in.height},
                                      {in.right(), in.y, r.right() - in.right(), in.height}};
        for (const gfx::IntRect& p : parts)
            if (!p.empty()) left.push_back(p);
    }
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
