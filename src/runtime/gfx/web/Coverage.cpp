#include "runtime/gfx/web/Coverage.h"

#include <algorithm>
#include <cmath>

namespace gfx {

Coverage::Coverage(const IntRect& box) : box_(box), cells_(static_cast<size_t>(std::max(0, box.width + 2)) * std::max(0, box.height), 0.f) {}

void Coverage::add(const std::vector<Contour>& polygons) {
    for (const Contour& c : polygons) {
        const auto& v = c.points;
        if (v.size() < 3) continue;
        for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i++)
            edge({v[j].x - box_.x, v[j].y - box_.y}, {v[i].x - box_.x, v[i].y - box_.y});
    }
}

// Cuts the edge where it crosses the box's left and right sides; what lies beyond is laid along
// the side, where it still covers the pixels to its right exactly as it would.
void Coverage::edge(rt::Point a, rt::Point b) {
    if (!(std::isfinite(a.x) && std::isfinite(a.y) && std::isfinite(b.x) && std::isfinite(b.y))) return;
    const double w = box_.width;
    std::vector<rt::Point> pts{a};
    double cuts[2];
    int n = 0;
    for (double side : {0.0, w})
        if ((a.x - side) * (b.x - side) < 0) cuts[n++] = (side - a.x) / (b.x - a.x);
    if (n == 2 && cuts[0] > cuts[1]) std::swap(cuts[0], cuts[1]);
    for (int k = 0; k < n; ++k) pts.push_back({a.x + (b.x - a.x) * cuts[k], a.y + (b.y - a.y) * cuts[k]});
    pts.push_back(b);
    for (size_t k = 0; k + 1 < pts.size(); ++k) {
        rt::Point p = pts[k], q = pts[k + 1];
        p.x = std::clamp(p.x, 0.0, w);
        q.x = std::clamp(q.x, 0.0, w);
        line(p, q);
    }
}

void Coverage::line(rt::Point p0, rt::Point p1) {
    if (p0.y == p1.y) return;
    float dir = 1;
    if (p0.y > p1.y) {
        std::swap(p0, p1);
        dir = -1;
    }
    const int h = box_.height;
    const size_t rowWidth = static_cast<size_t>(box_.width) + 2;
    const double dxdy = (p1.x - p0.x) / (p1.y - p0.y);
    double x = p0.x;
    const int yStart = std::max(0, static_cast<int>(std::floor(p0.y)));
    if (p0.y < yStart) x += (yStart - p0.y) * dxdy;
    const int yEnd = std::min(h, static_cast<int>(std::ceil(p1.y)));
    for (int y = yStart; y < yEnd; ++y) {
        float* row = cells_.data() + static_cast<size_t>(y) * rowWidth;
        const double dy = std::min(static_cast<double>(y + 1), p1.y) - std::max(static_cast<double>(y), p0.y);
        const double xNext = x + dxdy * dy;
        const double d = dy * dir;
        double x0 = x, x1 = xNext;
        if (x0 > x1) std::swap(x0, x1);
        const double x0Floor = std::floor(x0);
        const int x0i = static_cast<int>(x0Floor);
        const double x1Ceil = std::ceil(x1);
        const int x1i = static_cast<int>(x1Ceil);
        if (x1i <= x0i + 1) {
            const double xmf = 0.5 * (x + xNext) - x0Floor;
            row[x0i] += static_cast<float>(d - d * xmf);
            row[x0i + 1] += static_cast<float>(d * xmf);
        } else {
            const double s = 1 / (x1 - x0);
            const double x0f = x0 - x0Floor;
            const double a0 = 0.5 * s * (1 - x0f) * (1 - x0f);
            const double x1f = x1 - x1Ceil + 1;
            const double am = 0.5 * s * x1f * x1f;
            row[x0i] += static_cast<float>(d * a0);
            if (x1i == x0i + 2) {
                row[x0i + 1] += static_cast<float>(d * (1 - a0 - am));
            } else {
                const double a1 = s * (1.5 - x0f);
                row[x0i + 1] += static_cast<float>(d * (a1 - a0));
                for (int xi = x0i + 2; xi < x1i - 1; ++xi) row[xi] += static_cast<float>(d * s);
                const double a2 = a1 + (x1i - x0i - 3) * s;
                row[x1i - 1] += static_cast<float>(d * (1 - a2 - am));
            }
            row[x1i] += static_cast<float>(d * am);
        }
        x = xNext;
    }
}

std::vector<uint8_t> Coverage::finish() const {
    std::vector<uint8_t> out(static_cast<size_t>(std::max(0, box_.width)) * std::max(0, box_.height));
    const size_t rowWidth = static_cast<size_t>(box_.width) + 2;
    for (int y = 0; y < box_.height; ++y) {
        const float* row = cells_.data() + static_cast<size_t>(y) * rowWidth;
        float sum = 0;
        for (int x = 0; x < box_.width; ++x) {
            sum += row[x];
            const float c = std::min(1.f, std::abs(sum));
            out[static_cast<size_t>(y) * box_.width + x] = static_cast<uint8_t>(c * 255 + 0.5f);
        }
    }
    return out;
}

}  // namespace gfx
