// How text is broken into lines, measured and hit, as every drawing backend must do it: the
// fields of the rooms are laid out from these answers, and a tap on an input field puts the
// caret where these say.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "runtime/gfx/Canvas.h"
#include "runtime/gfx/Surface.h"
#include "runtime/gfx/TextLayout.h"

namespace {

using gfx::TextAlign;
using gfx::TextLayout;

// The byte offset where each line starts: where the caret before a character drops to a lower
// line than the caret before the one preceding it.
std::vector<size_t> lineStarts(const TextLayout& l) {
    std::vector<size_t> starts = {0};
    double y = l.caret(0).y;
    for (size_t i = 1; i < l.text.size(); ++i) {
        if ((static_cast<unsigned char>(l.text[i]) & 0xC0) == 0x80) continue;  // inside a character
        double here = l.caret(i).y;
        if (here > y) starts.push_back(i);
        y = here;
    }
    return starts;
}

struct WrapCase {
    const char* what;
    std::string text;
    double size;
    std::optional<double> wrapWidth;
    std::vector<size_t> starts;  // bytes where lines start
};

TEST(TextLayoutLines, BreakAtTheWrapWidthBetweenWordsAndInsideTooLongOnes) {
    const std::vector<WrapCase> cases = {
        // An ideograph is about one em wide: five of them fit in 5.5 em, and any two may part.
        {"chinese wraps between any two characters", "拿到了一瓶牛奶拿到了一瓶牛奶", 20, 110, {0, 15, 30}},
        {"a line break starts a line", "one\ntwo", 16, std::nullopt, {0, 4}},
        {"without a wrap width a long line stays one", "the milk is in the fridge", 16, std::nullopt, {0}},
        {"words move to the next line whole", "milk milk milk", 16, 60, {0, 5, 10}},
    };
    for (const auto& c : cases) {
        TextLayout l;
        l.text = c.text;
        l.size = c.size;
        l.wrapWidth = c.wrapWidth;
        EXPECT_EQ(lineStarts(l), c.starts) << c.what;
        if (c.wrapWidth) {
            EXPECT_LE(l.extents().width, *c.wrapWidth) << c.what;
        }
    }
}

TEST(TextLayoutLines, AWordTooLongForALineBreaksWhereTheLineIsFull) {
    TextLayout l;
    l.text = "mmmmmmmmmmmm";
    l.size = 16;
    l.wrapWidth = 40;
    std::vector<size_t> starts = lineStarts(l);
    ASSERT_GT(starts.size(), 2u);
    // Every piece but the last is as long as fits: one letter more would not.
    const size_t piece = starts[1];
    for (size_t k = 1; k + 1 < starts.size(); ++k) EXPECT_EQ(starts[k + 1] - starts[k], piece);
    TextLayout fits, overflows;
    fits.text = l.text.substr(0, piece);
    overflows.text = l.text.substr(0, piece + 1);
    fits.size = overflows.size = 16;
    EXPECT_LE(fits.extents().width, 40);
    EXPECT_GT(overflows.extents().width, 40);
}

TEST(TextLayoutLines, ExtentsGrowWithTheSizeAndTheLinesWithoutRounding) {
    TextLayout small, large;
    small.text = large.text = "Illicit little lilies 找到開門";
    small.size = 11;
    large.size = 22;
    rt::Rect a = small.extents(), b = large.extents();
    EXPECT_EQ(a.x, 0);
    EXPECT_EQ(a.y, 0);
    EXPECT_NEAR(b.width, 2 * a.width, 0.05 * a.width);
    EXPECT_NEAR(b.height, 2 * a.height, 0.05 * a.height);
    // Chinese falls back to a face with its characters: about an em each.
    TextLayout chinese;
    chinese.text = "拿到了一瓶牛奶";
    chinese.size = 24;
    EXPECT_EQ(chinese.missingGlyphs(), 0);
    EXPECT_NEAR(chinese.extents().width, 7 * 24, 24);
    // A second line adds one line's height.
    TextLayout two;
    two.text = "拿到了一瓶牛奶\n拿到了一瓶牛奶";
    two.size = 24;
    EXPECT_NEAR(two.extents().height, 2 * chinese.extents().height, 1);
    EXPECT_EQ(two.extents().width, chinese.extents().width);
}

struct AlignCase {
    TextAlign align;
    double lineLeft;  // in wrap widths less the line's width
};

TEST(TextLayoutLines, AlignmentPlacesEachLineInsideTheWrapWidth) {
    const double wrap = 300;
    TextLayout plain;
    plain.text = "Cat Hall";
    plain.size = 20;
    const double w = plain.extents().width;
    for (const AlignCase& c : std::vector<AlignCase>{{TextAlign::Left, 0}, {TextAlign::Center, 0.5},
                                                     {TextAlign::Right, 1}, {TextAlign::Justify, 0}}) {
        TextLayout l;
        l.text = plain.text;
        l.size = 20;
        l.wrapWidth = wrap;
        l.align = c.align;
        EXPECT_NEAR(l.caret(0).x, c.lineLeft * (wrap - w), 0.5) << static_cast<int>(c.align);
        EXPECT_NEAR(l.caret(l.text.size()).x - l.caret(0).x, w, 0.5) << static_cast<int>(c.align);
    }
    // Justified lines but the last are stretched to the whole width.
    TextLayout j;
    j.text = "milk milk milk milk milk milk milk";
    j.size = 16;
    j.wrapWidth = 130;
    j.align = TextAlign::Justify;
    std::vector<size_t> starts = lineStarts(j);
    ASSERT_GT(starts.size(), 1u);
    // The end of the first line's last word: the caret before the space that ends the line.
    EXPECT_NEAR(j.caret(starts[1] - 1).x, 130, 0.5);
}

TEST(TextLayoutCaret, CaretsStandAtCharacterEdgesInsideTheLine) {
    TextLayout l;
    l.text = "ab拿到";  // Latin and Chinese from two faces in one line
    l.size = 20;
    const rt::Rect line = l.extents();
    double last = -1;
    for (size_t i : {0u, 1u, 2u, 5u, 8u}) {
        rt::Rect c = l.caret(i);
        EXPECT_GT(c.x, last) << i;
        EXPECT_GE(c.y, 0) << i;
        EXPECT_EQ(c.width, 0) << i;
        EXPECT_GT(c.height, 20) << i;  // the face's ascent and descent, a little over the em
        EXPECT_LE(c.y + c.height, line.height + 0.01) << i;
        last = c.x;
    }
    EXPECT_EQ(l.caret(0).x, 0);
    EXPECT_NEAR(l.caret(l.text.size()).x, line.width, 0.01);
}

struct TapCase {
    const char* what;
    double x;  // in the gap between character edges `edge` and `edge + 1`: 0 its start, 1 its end
    int edge;
    int line;  // 0: the first line, 1 the second, -1 above everything, 2 below everything
    size_t index;
};

TEST(TextLayoutCaret, TapFindsTheNearestCharacterEdge) {
    TextLayout l;
    l.text = "ab拿到\ncd";  // edges of the first line at bytes 0 1 2 5 8; the second at 9 10 11
    l.size = 20;
    const std::vector<size_t> first = {0, 1, 2, 5, 8}, second = {9, 10, 11};
    const double lineHeight = l.caret(0).height;
    const std::vector<TapCase> cases = {
        {"just after the first edge", 0.2, 0, 0, 0},
        {"just before the second edge", 0.8, 0, 0, 1},
        {"left half of an ideograph", 0.3, 2, 0, 2},
        {"right half of an ideograph", 0.7, 2, 0, 5},
        {"right half of the last ideograph", 0.7, 3, 0, 8},
        {"far left of a line", -50, 0, 0, 0},
        {"far right of the first line: before its line break", 50, 3, 0, 8},
        {"second line", 0.7, 0, 1, 10},
        {"far right of the last line", 50, 1, 1, 11},
        {"above the text: the first line", 0.7, 1, -1, 2},
        {"below the text: the last line", 0.2, 1, 2, 10},
    };
    for (const auto& c : cases) {
        const std::vector<size_t>& edges = c.line == 0 || c.line == -1 ? first : second;
        double from = l.caret(edges[c.edge]).x, to = l.caret(edges[c.edge + 1]).x;
        double x = from + c.x * (to - from);
        double y = c.line == -1 ? -30 : c.line == 2 ? 5 * lineHeight : (c.line + 0.5) * lineHeight;
        EXPECT_EQ(l.indexAt({x, y}), c.index) << c.what;
    }
}

TEST(TextLayoutDrawing, DrawsInTheColourAtTheOriginInsideTheClip) {
    TextLayout l;
    l.text = "WWW";
    l.size = 30;
    l.bold = true;
    auto surface = gfx::Surface::create(200, 60);
    {
        gfx::Canvas canvas(*surface);
        canvas.clipRect({0, 0, 60, 60});
        l.draw(canvas, {20, 10}, 0xCC2211, 1);
    }
    int left = 1 << 30, right = -1, top = 1 << 30;
    uint32_t solid = 0;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 200; ++x) {
            uint32_t p = surface->pixel(x, y);
            if (!(p >> 24)) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            if ((p >> 24) == 0xFF) solid = p;
        }
    EXPECT_GE(left, 20);
    EXPECT_LE(left, 22);
    EXPECT_GE(top, 10);
    EXPECT_EQ(right, 59);  // cut by the clip
    EXPECT_EQ(solid, 0xFFCC2211u);
}

TEST(TextLayoutDrawing, UnderlinedRangesGetALineBelowTheText) {
    auto inkBottom = [](const std::vector<gfx::TextRange>& underlines) {
        TextLayout l;
        l.text = "nini";
        l.size = 20;
        l.underlines = underlines;
        auto surface = gfx::Surface::create(100, 40);
        {
            gfx::Canvas canvas(*surface);
            l.draw(canvas, {0, 0}, 0, 1);
        }
        int bottom = -1, rightOfUnderline = -1;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 100; ++x)
                if (surface->pixel(x, y) >> 24) bottom = std::max(bottom, y);
        for (int x = 0; x < 100; ++x)
            if (bottom >= 0 && surface->pixel(x, bottom) >> 24) rightOfUnderline = x;
        return std::pair{bottom, rightOfUnderline};
    };
    auto [plainBottom, plainRight] = inkBottom({});
    auto [halfBottom, halfRight] = inkBottom({{0, 2}});
    auto [wholeBottom, wholeRight] = inkBottom({{0, 4}});
    EXPECT_GT(halfBottom, plainBottom);
    EXPECT_EQ(wholeBottom, halfBottom);
    EXPECT_GT(wholeRight, halfRight + 10);  // under the second "ni" too
}

}  // namespace
