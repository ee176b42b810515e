#pragma once
// A piece of text set in one font: broken into lines, measured, asked where a caret goes and
// which character a tap falls on, and drawn. Measuring needs no Canvas: a text field lays itself
// out while nothing is being drawn. The same text lays out the same way on every surface and at
// every device scale; glyphs are not snapped to whole pixels.
// Fonts are found by family with fallback, so a family the machine lacks falls back to a close
// face and Chinese text to a face that has its characters.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/Geometry.h"

namespace gfx {

class Canvas;

// How the lines stand between the layout's edges. Justified lines are stretched to the wrap
// width, all but the last of each paragraph; they start at the left.
enum class TextAlign { Left, Center, Right, Justify };

// A run of the text by byte offsets, [start, end).
struct TextRange {
    size_t start = 0, end = 0;
    bool operator==(const TextRange&) const = default;
};

class TextLayout {
public:
    TextLayout();
    ~TextLayout();
    TextLayout(const TextLayout&) = delete;
    TextLayout& operator=(const TextLayout&) = delete;

    // What is laid out. Changing any of these is enough: the text is laid out again when next
    // asked or drawn. Offsets everywhere are bytes into `text`.
    std::string text;                   // well-formed UTF-8 without NUL bytes
    std::string family = "sans-serif";  // a font family; "sans-serif", "serif", "monospace" are generic
    double size = 15;                   // the em, in pixels; under one pixel counts as one
    bool bold = false;
    TextAlign align = TextAlign::Left;
    // Lines wrap at word boundaries to this width, and inside a word too long for a line; without
    // it the text breaks only at its line breaks.
    std::optional<double> wrapWidth;
    std::vector<TextRange> underlines;  // drawn with a single line below

    // The logical box of all lines (font ascent to descent, advance widths), from the layout's
    // top-left corner.
    rt::Rect extents() const;
    // The caret before the character at `index`: x and y of its top, and its height (width 0).
    rt::Rect caret(size_t index) const;
    // Where the caret goes for a tap at `p` (from the layout's top-left corner): the offset of
    // the character edge nearest to it, in the nearest line.
    size_t indexAt(rt::Point p) const;
    // How many characters no installed font can draw (they show as boxes).
    int missingGlyphs() const;

    // Draws the text with the layout's top-left corner at `origin`, in the canvas's current
    // coordinates and clip, in `rgb` (0xRRGGBB) at `alpha`.
    void draw(Canvas& canvas, rt::Point origin, uint32_t rgb, double alpha) const;

    // The backend's own object.
    struct Native;

private:
    mutable std::unique_ptr<Native> native_;  // made at the first question
};

}  // namespace gfx
