// Text of the browser build: the browser's canvas measures and draws it in its fonts (with its
// own fallback for Chinese), and the lines are broken, aligned and asked about here, as the
// desktop's Pango lays them out: breaks at spaces and between Chinese characters, inside a word
// too long for a line, the caret and the tapped character from the widths of each line's prefixes.
#include <algorithm>
#include <cmath>

#include "runtime/gfx/Canvas.h"
#include "runtime/gfx/TextLayout.h"
#include "runtime/gfx/web/Browser.h"
#include "runtime/gfx/web/Native.h"

namespace gfx {

namespace {

size_t nextChar(const std::string& s, size_t i) {
    if (i >= s.size()) return s.size();
    ++i;
    while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
    return i;
}

uint32_t codePoint(const std::string& s, size_t i) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) return c;
    const int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : 1;
    uint32_t v = c & (0x3F >> extra);
    for (int k = 1; k <= extra && i + k < s.size(); ++k) v = (v << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    return v;
}

// Ideographs, kana, hangul and the fullwidth forms: a line may break before and after each.
bool breaksAround(uint32_t c) { return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF); }

bool isSpace(uint32_t c) { return c == ' ' || c == '\t' || c == 0x3000; }

bool generic(const std::string& f) { return f == "sans-serif" || f == "serif" || f == "monospace" || f == "cursive" || f == "fantasy"; }

}  // namespace

struct TextLayout::Native {
    struct Line {
        size_t start = 0, end = 0;  // bytes of the text, the line break not included
        double x = 0, y = 0, width = 0;
        std::vector<size_t> offsets;  // each character boundary of the line
        std::vector<double> edges;    // its x from the line's start
        bool lastOfParagraph = true;
    };
    bool laidOut = false;
    std::string text, family, font;
    double size = 0;
    bool bold = false;
    TextAlign align = TextAlign::Left;
    std::optional<double> wrapWidth;
    double ascent = 0, descent = 0;
    std::vector<Line> lines;

    double width(size_t from, size_t to) const { return cathall_text_width(font.c_str(), text.data() + from, to - from); }

    static Native& update(const TextLayout& t) {
        if (!t.native_) t.native_ = std::make_unique<Native>();
        Native& n = *t.native_;
        if (!(n.laidOut && n.text == t.text && n.family == t.family && n.size == t.size && n.bold == t.bold &&
              n.align == t.align && n.wrapWidth == t.wrapWidth))
            n.layOut(t);
        return n;
    }

    void layOut(const TextLayout& t) {
        laidOut = true;
        text = t.text;
        family = t.family;
        size = t.size;
        bold = t.bold;
        align = t.align;
        wrapWidth = t.wrapWidth;
        std::string px = std::to_string(std::max(size, 1.0));
        font = std::string(bold ? "bold " : "") + px + "px " + (generic(family) ? family : "\"" + family + "\", sans-serif");
        double m[2] = {0, 0};
        cathall_text_metrics(font.c_str(), m);
        ascent = m[0];
        descent = m[1];
        lines.clear();
        size_t p = 0;
        for (;;) {
            size_t e = text.find('\n', p);
            const size_t end = e == std::string::npos ? text.size() : e;
            breakParagraph(p, end);
            if (e == std::string::npos) break;
            p = e + 1;
        }
        const double lineHeight = ascent + descent;
        double widest = 0;
        for (size_t i = 0; i < lines.size(); ++i) {
            Line& l = lines[i];
            l.y = i * lineHeight;
            for (size_t k = l.start; k < l.end; k = nextChar(text, k)) l.offsets.push_back(k);
            l.offsets.push_back(l.end);
            for (size_t k : l.offsets) l.edges.push_back(k == l.start ? 0 : width(l.start, k));
            l.width = l.edges.back();
            widest = std::max(widest, l.width);
        }
        const double box = wrapWidth ? std::max(0.0, *wrapWidth) : widest;
        for (Line& l : lines) {
            if (align == TextAlign::Center) l.x = (box - l.width) / 2;
            if (align == TextAlign::Right) l.x = box - l.width;
        }
    }

    static Line lineOf(size_t start, size_t end, bool last) {
        Line l;
        l.start = start;
        l.end = end;
        l.lastOfParagraph = last;
        return l;
    }

    // Breaks [from, to) into lines no wider than the wrap width.
    void breakParagraph(size_t from, size_t to) {
        if (!wrapWidth || from == to) {
            lines.push_back(lineOf(from, to, true));
            return;
        }
        const double limit = std::max(0.0, *wrapWidth);
        size_t start = from;
        while (start < to) {
            // The places the line may end: after a run of spaces, around Chinese characters.
            size_t best = start, bestTrimmed = start;
            for (size_t i = start; i < to;) {
                const uint32_t c = codePoint(text, i);
                size_t next = nextChar(text, i);
                size_t breakAt = 0, trimmed = 0;
                if (isSpace(c)) {
                    trimmed = i;
                    while (next < to && isSpace(codePoint(text, next))) next = nextChar(text, next);
                    breakAt = next;
                } else if (breaksAround(c) || (next < to && breaksAround(codePoint(text, next)))) {
                    breakAt = trimmed = next;
                } else if (next == to) {
                    breakAt = trimmed = to;
                }
                if (breakAt) {
                    if (width(start, trimmed) > limit && best > start) break;
                    if (width(start, trimmed) > limit) break;  // a first word too long: cut below
                    best = breakAt;
                    bestTrimmed = trimmed;
                }
                i = next;
            }
            if (best == start) {
                // Not even one word fits: as many characters as do, at least one.
                size_t end = nextChar(text, start);
                while (end < to && width(start, nextChar(text, end)) <= limit) end = nextChar(text, end);
                best = bestTrimmed = end;
            }
            lines.push_back(lineOf(start, bestTrimmed, false));
            start = best;
        }
        if (!lines.empty()) lines.back().lastOfParagraph = true;
    }

    const Line* lineOf(size_t index) const {
        for (const Line& l : lines)
            if (index <= l.end) return &l;
        return lines.empty() ? nullptr : &lines.back();
    }

    double edgeAt(const Line& l, size_t index) const {
        for (size_t k = 0; k < l.offsets.size(); ++k)
            if (l.offsets[k] >= index) return l.edges[k];
        return l.edges.back();
    }
};

TextLayout::TextLayout() = default;
TextLayout::~TextLayout() = default;

rt::Rect TextLayout::extents() const {
    const Native& n = Native::update(*this);
    double left = 0, right = 0;
    bool any = false;
    for (const auto& l : n.lines) {
        left = any ? std::min(left, l.x) : l.x;
        right = any ? std::max(right, l.x + l.width) : l.x + l.width;
        any = true;
    }
    return {left, 0, right - left, n.lines.size() * (n.ascent + n.descent)};
}

rt::Rect TextLayout::caret(size_t index) const {
    const Native& n = Native::update(*this);
    const auto* l = n.lineOf(std::min(index, n.text.size()));
    if (!l) return {0, 0, 0, n.ascent + n.descent};
    return {l->x + n.edgeAt(*l, index), l->y, 0, n.ascent + n.descent};
}

size_t TextLayout::indexAt(rt::Point p) const {
    const Native& n = Native::update(*this);
    if (n.lines.empty()) return 0;
    const double lineHeight = n.ascent + n.descent;
    const int i = std::clamp(static_cast<int>(std::floor(p.y / (lineHeight > 0 ? lineHeight : 1))), 0,
                             static_cast<int>(n.lines.size()) - 1);
    const auto& l = n.lines[static_cast<size_t>(i)];
    size_t best = l.offsets.front();
    double bestDistance = 1e300;
    for (size_t k = 0; k < l.offsets.size(); ++k) {
        const double d = std::abs(l.x + l.edges[k] - p.x);
        if (d < bestDistance) {
            bestDistance = d;
            best = l.offsets[k];
        }
    }
    return best;
}

int TextLayout::missingGlyphs() const { return 0; }  // the browser falls back to whatever face has them

void TextLayout::draw(Canvas& canvas, rt::Point origin, uint32_t rgb, double alpha) const {
    const Native& n = Native::update(*this);
    if (n.lines.empty() || alpha <= 0) return;
    Canvas::Native& c = *canvas.native();
    const rt::Matrix m = c.state.matrix * rt::Matrix::translation(origin.x, origin.y);
    rt::Rect reach = extents();
    reach = {reach.x - n.size, reach.y - n.size, reach.width + 2 * n.size, reach.height + 2 * n.size};
    const rt::Rect d = m.apply(reach);
    const IntRect box = IntRect{static_cast<int>(std::floor(d.x)), static_cast<int>(std::floor(d.y)),
                                static_cast<int>(std::ceil(d.right()) - std::floor(d.x)),
                                static_cast<int>(std::ceil(d.bottom()) - std::floor(d.y))}
                            .intersected(c.clipBox())
                            .intersected(c.layerBox());
    if (box.empty()) return;
    const rt::Matrix toMask = rt::Matrix::translation(-box.x, -box.y) * m;
    cathall_mask_begin(box.width, box.height);
    for (const auto& l : n.lines) {
        const double baseline = l.y + n.ascent;
        if (align == TextAlign::Justify && !l.lastOfParagraph && wrapWidth) {
            // Stretched to the wrap width: the spaces share what is left over.
            std::vector<std::pair<size_t, size_t>> words;
            size_t k = l.start;
            while (k < l.end) {
                while (k < l.end && isSpace(codePoint(n.text, k))) k = nextChar(n.text, k);
                size_t e = k;
                while (e < l.end && !isSpace(codePoint(n.text, e))) e = nextChar(n.text, e);
                if (e > k) words.push_back({k, e});
                k = e;
            }
            double inked = 0;
            for (auto& w : words) inked += n.width(w.first, w.second);
            const double gap = words.size() > 1 ? (std::max(0.0, *wrapWidth) - inked) / (words.size() - 1) : 0;
            double x = 0;
            for (auto& w : words) {
                cathall_mask_text(n.font.c_str(), n.text.data() + w.first, w.second - w.first, x, baseline, toMask.a,
                                  toMask.b, toMask.c, toMask.d, toMask.tx, toMask.ty);
                x += n.width(w.first, w.second) + gap;
            }
        } else {
            cathall_mask_text(n.font.c_str(), n.text.data() + l.start, l.end - l.start, l.x, baseline, toMask.a, toMask.b,
                              toMask.c, toMask.d, toMask.tx, toMask.ty);
        }
        for (const TextRange& u : underlines) {
            const size_t from = std::max(u.start, l.start), to = std::min(u.end, l.end);
            if (from >= to) continue;
            const double x0 = l.x + n.edgeAt(l, from), x1 = l.x + n.edgeAt(l, to);
            const double thick = std::max(1.0, n.size / 16);
            cathall_mask_rect(x0, baseline + n.descent / 3, x1 - x0, thick, toMask.a, toMask.b, toMask.c, toMask.d,
                              toMask.tx, toMask.ty);
        }
    }
    std::vector<uint8_t> mask(static_cast<size_t>(box.width) * box.height);
    cathall_mask_end(mask.data());
    blendCoverage(c, box, mask.data(), rgb, alpha);
}

}  // namespace gfx
