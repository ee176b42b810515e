// Text set with Pango and drawn with PangoCairo; fonts come from fontconfig, whose fallback
// finds a CJK face for Chinese text whatever family is asked for.
#include <pango/pangocairo.h>

#include <algorithm>

#include "runtime/gfx/TextLayout.h"
#include "runtime/gfx/cairo/Native.h"

namespace gfx {

namespace {

// One layout context for the whole process, tied to no drawing surface: the same text lays out
// the same way on the window, in a snapshot and in a headless run, whatever the device scale.
PangoContext* textContext() {
    static PangoContext* context = [] {
        PangoFontMap* map = pango_cairo_font_map_new();
        PangoContext* c = pango_font_map_create_context(map);
        g_object_unref(map);
        cairo_font_options_t* options = cairo_font_options_create();
        cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
        cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
        cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
        pango_cairo_context_set_font_options(c, options);
        cairo_font_options_destroy(options);
        pango_context_set_round_glyph_positions(c, FALSE);
        return c;
    }();
    return context;
}

double fromUnits(int v) { return static_cast<double>(v) / PANGO_SCALE; }
int toUnits(double v) { return pango_units_from_double(v); }

}  // namespace

// The Pango layout and what it was last laid out from, so that it is laid out again only when
// something changed. It is made when first needed: the font machinery starts a thread of its own
// when it first comes up, and a process that forks before that (a second copy of the game in a
// test) must not have started it.
struct TextLayout::Native {
    PangoLayout* layout = pango_layout_new(textContext());
    bool laidOut = false;
    std::string text, family;
    double size = 0;
    bool bold = false;
    TextAlign align = TextAlign::Left;
    std::optional<double> wrapWidth;
    std::vector<TextRange> underlines;

    ~Native() { g_object_unref(layout); }

    static PangoLayout* update(const TextLayout& t) {
        if (!t.native_) t.native_ = std::make_unique<Native>();
        return t.native_->laidOutFrom(t);
    }

    PangoLayout* laidOutFrom(const TextLayout& t) {
        if (laidOut && text == t.text && family == t.family && size == t.size && bold == t.bold &&
            align == t.align && wrapWidth == t.wrapWidth && underlines == t.underlines)
            return layout;
        laidOut = true;
        text = t.text;
        family = t.family;
        size = t.size;
        bold = t.bold;
        align = t.align;
        wrapWidth = t.wrapWidth;
        underlines = t.underlines;

        PangoFontDescription* desc = pango_font_description_new();
        pango_font_description_set_family(desc, family.c_str());
        pango_font_description_set_absolute_size(desc, std::max(size, 1.0) * PANGO_SCALE);
        pango_font_description_set_weight(desc, bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
        pango_layout_set_font_description(layout, desc);
        pango_font_description_free(desc);

        if (wrapWidth) {
            pango_layout_set_width(layout, toUnits(std::max(0.0, *wrapWidth)));
            pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
        } else {
            pango_layout_set_width(layout, -1);
        }
        PangoAlignment a = PANGO_ALIGN_LEFT;
        if (align == TextAlign::Center) a = PANGO_ALIGN_CENTER;
        if (align == TextAlign::Right) a = PANGO_ALIGN_RIGHT;
        pango_layout_set_alignment(layout, a);
        pango_layout_set_justify(layout, align == TextAlign::Justify);
        pango_layout_set_text(layout, text.data(), static_cast<int>(text.size()));

        if (!underlines.empty()) {
            PangoAttrList* attrs = pango_attr_list_new();
            for (const TextRange& r : underlines) {
                PangoAttribute* underline = pango_attr_underline_new(PANGO_UNDERLINE_SINGLE);
                underline->start_index = static_cast<guint>(r.start);
                underline->end_index = static_cast<guint>(r.end);
                pango_attr_list_insert(attrs, underline);
            }
            pango_layout_set_attributes(layout, attrs);
            pango_attr_list_unref(attrs);
        } else {
            pango_layout_set_attributes(layout, nullptr);
        }
        return layout;
    }
};

TextLayout::TextLayout() = default;
TextLayout::~TextLayout() = default;

rt::Rect TextLayout::extents() const {
    PangoRectangle logical{};
    pango_layout_get_extents(Native::update(*this), nullptr, &logical);
    return {fromUnits(logical.x), fromUnits(logical.y), fromUnits(logical.width), fromUnits(logical.height)};
}

rt::Rect TextLayout::caret(size_t index) const {
    PangoRectangle strong{};
    pango_layout_get_cursor_pos(Native::update(*this), static_cast<int>(index), &strong, nullptr);
    return {fromUnits(strong.x), fromUnits(strong.y), 0, fromUnits(strong.height)};
}

size_t TextLayout::indexAt(rt::Point p) const {
    PangoLayout* layout = Native::update(*this);
    int index = 0, trailing = 0;
    pango_layout_xy_to_index(layout, toUnits(p.x), toUnits(p.y), &index, &trailing);
    // Past the leading edge of a character by `trailing` characters.
    const std::string& t = native_->text;
    size_t at = std::min(static_cast<size_t>(std::max(index, 0)), t.size());
    for (int k = 0; k < trailing && at < t.size(); ++k)
        at = static_cast<size_t>(g_utf8_next_char(t.data() + at) - t.data());
    return std::min(at, t.size());
}

int TextLayout::missingGlyphs() const { return pango_layout_get_unknown_glyphs_count(Native::update(*this)); }

void TextLayout::draw(Canvas& canvas, rt::Point origin, uint32_t rgb, double alpha) const {
    PangoLayout* layout = Native::update(*this);
    cairo_t* cr = cairoContext(canvas);
    cairo_save(cr);
    cairo_set_source_rgba(cr, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0,
                          alpha);
    cairo_move_to(cr, origin.x, origin.y);
    pango_cairo_show_layout(cr, layout);
    cairo_new_path(cr);
    cairo_restore(cr);
}

}  // namespace gfx
