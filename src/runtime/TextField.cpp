#include "runtime/TextField.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "runtime/Symbols.h"
#include "runtime/gfx/cairo/Native.h"

namespace rt {

namespace {

// --- UTF-8 ---------------------------------------------------------------------------------
// Text comes from artwork files, the keyboard, the input method and the clipboard; any of them
// may hand over broken bytes. A byte that does not start a well-formed sequence stands for one
// character of its own.
struct Sequence {
    size_t length = 1;
    bool valid = true;
};

Sequence sequenceAt(std::string_view s, size_t i) {
    auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char b = byte(i);
    if (b < 0x80) return {1, true};
    size_t n = 0;
    unsigned char lo = 0x80, hi = 0xBF;  // allowed range of the second byte
    if (b >= 0xC2 && b <= 0xDF) {
        n = 2;
    } else if (b >= 0xE0 && b <= 0xEF) {
        n = 3;
        if (b == 0xE0) lo = 0xA0;  // overlong
        if (b == 0xED) hi = 0x9F;  // surrogates
    } else if (b >= 0xF0 && b <= 0xF4) {
        n = 4;
        if (b == 0xF0) lo = 0x90;  // overlong
        if (b == 0xF4) hi = 0x8F;  // beyond U+10FFFF
    } else {
        return {1, false};
    }
    if (i + n > s.size()) return {1, false};
    if (byte(i + 1) < lo || byte(i + 1) > hi) return {1, false};
    for (size_t k = 2; k < n; ++k)
        if ((byte(i + k) & 0xC0) != 0x80) return {1, false};
    return {n, true};
}

// The layout engine takes only well-formed text without NUL bytes; anything else shows as the
// replacement character.
constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

bool shownAsIs(std::string_view s, size_t i, const Sequence& q) { return q.valid && s[i] != '\0'; }

std::string sanitize(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        Sequence q = sequenceAt(s, i);
        if (shownAsIs(s, i, q))
            out.append(s.substr(i, q.length));
        else
            out.append(kReplacement);
        i += q.length;
    }
    return out;
}

size_t nextBoundary(std::string_view s, size_t i) {
    if (i >= s.size()) return s.size();
    return i + sequenceAt(s, i).length;
}

size_t previousBoundary(std::string_view s, size_t i) {
    size_t last = 0;
    for (size_t p = 0; p < i && p < s.size(); p += sequenceAt(s, p).length) last = p;
    return last;
}

// The longest start of `s` that adds at most `units` UTF-16 units, cut between characters.
std::string_view fitting(std::string_view s, size_t units) {
    size_t used = 0, end = 0;
    while (end < s.size()) {
        Sequence q = sequenceAt(s, end);
        size_t u = q.length == 4 ? 2 : 1;
        if (used + u > units) break;
        used += u;
        end += q.length;
    }
    return s.substr(0, end);
}

// --- Layout --------------------------------------------------------------------------------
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

// The artwork names fonts as its authoring tool does; its generic device fonts become the
// generic families of fontconfig.
std::string familyFor(const std::string& font) {
    if (font.empty() || font == "_sans") return "sans-serif";
    if (font == "_serif") return "serif";
    if (font == "_typewriter") return "monospace";
    return font;
}

double fromUnits(int v) { return static_cast<double>(v) / PANGO_SCALE; }
int toUnits(double v) { return pango_units_from_double(v); }

template <class T>
void appendBytes(std::string& key, const T& v) {
    key.append(reinterpret_cast<const char*>(&v), sizeof v);
}

uint64_t fnv1a(std::string_view bytes) {
    uint64_t h = 1469598103934665603ull;
    for (char c : bytes) {
        h ^= static_cast<unsigned char>(c);
        h *= 1099511628211ull;
    }
    return h;
}

}  // namespace

TextField::TextField() {
    className = "TextField";
    wireInput();
}

TextField::TextField(const TextSymbol& s)
    : text(s.text),
      font(s.font),
      size(s.size),
      color(s.color),
      fieldWidth(s.width),
      fieldHeight(s.height),
      align(s.align),
      bold(s.bold),
      multiline(s.multiline),
      input(s.input),
      maxChars(s.maxChars) {
    className = "TextField";
    wireInput();
}

// The stage may already be gone when a field dies, so the field leaves it alone here: leaving
// the stage's tree (the Removed notice) is where it gives up the focus.
TextField::~TextField() {
    if (layout_) g_object_unref(layout_);
}

void TextField::wireInput() {
    if (wired_) return;
    wired_ = true;
    // Taps focus the field; the listener checks `input` itself, so a field made editable after
    // it was built takes taps too.
    on(EventType::PointerDown, [this](Event& e) {
        if (!input) return;
        Stage* s = stage();
        if (!s) return;
        if (composition_.empty()) placeCaretAt(e.localPoint);
        s->focus(this);
    });
    on(EventType::Removed, [this](Event&) {
        if (Stage* s = stage()) s->blur(this);
    });
}

size_t TextField::utf16Length(const std::string& utf8) {
    size_t units = 0;
    for (size_t i = 0; i < utf8.size();) {
        Sequence q = sequenceAt(utf8, i);
        units += q.length == 4 ? 2 : 1;
        i += q.length;
    }
    return units;
}

size_t TextField::caretIndex() const {
    if (caret_ >= text.size()) return text.size();
    // Code may have replaced the text under the caret: keep it between characters.
    size_t i = 0;
    while (i < text.size()) {
        size_t n = sequenceAt(text, i).length;
        if (i + n > caret_) break;
        i += n;
    }
    return i;
}

TextField::Shown TextField::shown() const {
    Shown r;
    std::string_view t(text);
    size_t c = caretIndex();
    r.text = sanitize(t.substr(0, c));
    r.compStart = r.text.size();
    r.text += sanitize(composition_);
    r.compEnd = r.text.size();
    r.caret = r.compEnd;
    if (compositionCursor_ >= 0) {
        size_t p = r.compStart;
        for (int k = 0; k < compositionCursor_ && p < r.compEnd; ++k) p = nextBoundary(r.text, p);
        r.caret = std::min(p, r.compEnd);
    }
    r.text += sanitize(t.substr(c));
    if (!multiline) {
        // A single-line field shows line breaks as spaces (byte for byte, so offsets hold).
        std::replace(r.text.begin(), r.text.end(), '\n', ' ');
        std::replace(r.text.begin(), r.text.end(), '\r', ' ');
    }
    return r;
}

std::string TextField::layoutKey(const Shown& s) const {
    std::string key = s.text;
    key.push_back('\0');
    key += font;
    key.push_back('\0');
    key += align;
    key.push_back('\0');
    appendBytes(key, size);
    appendBytes(key, bold);
    appendBytes(key, multiline);
    if (multiline) appendBytes(key, fieldWidth);  // a single line does not wrap
    appendBytes(key, s.compStart);
    appendBytes(key, s.compEnd);
    return key;
}

PangoLayout* TextField::ensureLayout(const Shown& s) const {
    std::string key = layoutKey(s);
    if (layout_ && key == laidOutKey_) return layout_;
    if (!layout_) layout_ = pango_layout_new(textContext());

    PangoFontDescription* desc = pango_font_description_new();
    pango_font_description_set_family(desc, familyFor(font).c_str());
    pango_font_description_set_absolute_size(desc, std::max(size, 1.0) * PANGO_SCALE);
    pango_font_description_set_weight(desc, bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_layout_set_font_description(layout_, desc);
    pango_font_description_free(desc);

    if (multiline) {
        pango_layout_set_width(layout_, toUnits(std::max(0.0, fieldWidth - 2 * kGutter)));
        pango_layout_set_wrap(layout_, PANGO_WRAP_WORD_CHAR);
        PangoAlignment a = PANGO_ALIGN_LEFT;
        if (align == "center") a = PANGO_ALIGN_CENTER;
        if (align == "right") a = PANGO_ALIGN_RIGHT;
        pango_layout_set_alignment(layout_, a);
        pango_layout_set_justify(layout_, align == "justify");
    } else {
        // One line as long as the text; the field places it by its alignment.
        pango_layout_set_width(layout_, -1);
        pango_layout_set_alignment(layout_, PANGO_ALIGN_LEFT);
        pango_layout_set_justify(layout_, FALSE);
    }
    pango_layout_set_text(layout_, s.text.data(), static_cast<int>(s.text.size()));

    if (s.compEnd > s.compStart) {
        PangoAttrList* attrs = pango_attr_list_new();
        PangoAttribute* underline = pango_attr_underline_new(PANGO_UNDERLINE_SINGLE);
        underline->start_index = static_cast<guint>(s.compStart);
        underline->end_index = static_cast<guint>(s.compEnd);
        pango_attr_list_insert(attrs, underline);
        pango_layout_set_attributes(layout_, attrs);
        pango_attr_list_unref(attrs);
    } else {
        pango_layout_set_attributes(layout_, nullptr);
    }
    laidOutKey_ = std::move(key);
    return layout_;
}

Point TextField::layoutOrigin(PangoLayout* layout, size_t caret) const {
    Point o{kGutter, kGutter};
    PangoRectangle strong{};
    if (focused_) pango_layout_get_cursor_pos(layout, static_cast<int>(caret), &strong, nullptr);
    if (!multiline) {
        PangoRectangle logical{};
        pango_layout_get_extents(layout, nullptr, &logical);
        double slack = fieldWidth - 2 * kGutter - fromUnits(logical.width);
        // A line longer than the field starts at its left edge and runs off the right.
        if (slack > 0) {
            if (align == "center") o.x += slack / 2;
            if (align == "right") o.x += slack;
        }
        // While typing, the line slides left to keep the caret in view.
        double caretX = o.x + fromUnits(strong.x);
        double limit = fieldWidth - kGutter;
        if (focused_ && caretX > limit) o.x -= caretX - limit;
    } else if (focused_) {
        double caretBottom = o.y + fromUnits(strong.y + strong.height);
        double limit = fieldHeight - kGutter;
        if (caretBottom > limit) o.y -= caretBottom - limit;
    }
    return o;
}

int TextField::missingGlyphs() const { return pango_layout_get_unknown_glyphs_count(ensureLayout(shown())); }

Rect TextField::contentBounds() const { return {0, 0, fieldWidth, fieldHeight}; }

bool TextField::hitContent(Point local) const { return contentBounds().contains(local); }

void TextField::drawContent(gfx::Canvas& canvas, double opacity) const {
    cairo_t* cr = gfx::cairoContext(canvas);
    if (opacity <= 0 || fieldWidth <= 0 || fieldHeight <= 0) return;
    Shown s = shown();
    PangoLayout* layout = ensureLayout(s);
    Point o = layoutOrigin(layout, s.caret);

    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, fieldWidth, fieldHeight);
    cairo_clip(cr);
    cairo_set_source_rgba(cr, ((color >> 16) & 0xFF) / 255.0, ((color >> 8) & 0xFF) / 255.0, (color & 0xFF) / 255.0,
                          opacity);
    cairo_move_to(cr, o.x, o.y);
    pango_cairo_show_layout(cr, layout);
    cairo_new_path(cr);
    if (focused_) {
        PangoRectangle strong{};
        pango_layout_get_cursor_pos(layout, static_cast<int>(s.caret), &strong, nullptr);
        double cx = o.x + fromUnits(strong.x), cy = o.y + fromUnits(strong.y);
        cairo_set_line_width(cr, 1.5);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
        cairo_move_to(cr, cx, cy);
        cairo_line_to(cr, cx, cy + fromUnits(strong.height));
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

uint64_t TextField::contentVersion() const {
    Shown s = shown();
    std::string key = layoutKey(s);
    appendBytes(key, color);
    appendBytes(key, fieldWidth);
    appendBytes(key, fieldHeight);
    appendBytes(key, focused_);
    if (focused_) appendBytes(key, s.caret);
    return fnv1a(key) | 1;
}

void TextField::placeCaretAt(Point local) {
    Shown s = shown();
    PangoLayout* layout = ensureLayout(s);
    Point o = layoutOrigin(layout, s.caret);
    int index = 0, trailing = 0;
    pango_layout_xy_to_index(layout, toUnits(local.x - o.x), toUnits(local.y - o.y), &index, &trailing);
    size_t at = std::min(static_cast<size_t>(std::max(index, 0)), s.text.size());
    for (int k = 0; k < trailing; ++k) at = nextBoundary(s.text, at);
    // Back from the shown text (no composition here) to the field's own bytes.
    size_t shownPos = 0, textPos = 0;
    while (textPos < text.size()) {
        Sequence q = sequenceAt(text, textPos);
        size_t shownLen = shownAsIs(text, textPos, q) ? q.length : kReplacement.size();
        if (shownPos + shownLen > at) break;
        shownPos += shownLen;
        textPos += q.length;
    }
    caret_ = textPos;
}

void TextField::insertAtCaret(std::string utf8) {
    // What the input method commits takes the place of what it was composing.
    composition_.clear();
    compositionCursor_ = -1;
    if (maxChars > 0) {
        size_t have = utf16Length(text), limit = static_cast<size_t>(maxChars);
        utf8 = std::string(fitting(utf8, have < limit ? limit - have : 0));
    }
    size_t at = caretIndex();
    text.insert(at, utf8);
    caret_ = at + utf8.size();
}

void TextField::insertText(const std::string& utf8) {
    std::string add = utf8;
    // A single-line field takes no line breaks, as pasting into one drops them.
    if (!multiline) std::erase_if(add, [](char c) { return c == '\n' || c == '\r'; });
    insertAtCaret(std::move(add));
}

void TextField::setComposition(const std::string& utf8, int cursor) {
    composition_ = utf8;
    compositionCursor_ = utf8.empty() ? -1 : cursor;
}

void TextField::editKey(platform::InputEvent::KeyCode key) {
    using K = platform::InputEvent::KeyCode;
    // While the input method composes, its own keys belong to it.
    bool composing = !composition_.empty();
    size_t at = caretIndex();
    switch (key) {
        case K::Backspace:
            if (composing || at == 0) return;
            {
                size_t from = previousBoundary(text, at);
                text.erase(from, at - from);
                caret_ = from;
            }
            break;
        case K::Delete:
            if (composing || at >= text.size()) return;
            text.erase(at, nextBoundary(text, at) - at);
            caret_ = at;
            break;
        case K::Left:
            if (!composing) caret_ = previousBoundary(text, at);
            break;
        case K::Right:
            if (!composing) caret_ = nextBoundary(text, at);
            break;
        case K::Home:
            if (!composing) caret_ = 0;
            break;
        case K::End:
            if (!composing) caret_ = text.size();
            break;
        case K::Enter:
            if (composing) return;
            if (multiline) {
                insertAtCaret("\n");
            } else if (Stage* s = stage()) {
                s->blur(this);
            }
            break;
        case K::Paste:
            if (Stage* s = stage(); s && s->clipboardText) insertText(s->clipboardText());
            break;
        default: break;
    }
}

Rect TextField::inputRect() const { return globalMatrix().apply(contentBounds()); }

void TextField::focusChanged(bool focused) {
    focused_ = focused;
    if (!focused) {
        composition_.clear();
        compositionCursor_ = -1;
    }
}

}  // namespace rt
