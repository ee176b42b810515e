#include "runtime/TextField.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "runtime/Symbols.h"
#include "runtime/gfx/Canvas.h"
#include "runtime/gfx/Path.h"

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
// The artwork names fonts as its authoring tool does; its generic device fonts become the
// generic families of the font lookup.
std::string familyFor(const std::string& font) {
    if (font.empty() || font == "_sans") return "sans-serif";
    if (font == "_serif") return "serif";
    if (font == "_typewriter") return "monospace";
    return font;
}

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
TextField::~TextField() = default;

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

const gfx::TextLayout& TextField::ensureLayout(const Shown& s) const {
    gfx::TextLayout& l = layout_;
    l.text = s.text;
    l.family = familyFor(font);
    l.size = size;
    l.bold = bold;
    l.underlines.clear();
    if (s.compEnd > s.compStart) l.underlines.push_back({s.compStart, s.compEnd});
    if (multiline) {
        l.wrapWidth = std::max(0.0, fieldWidth - 2 * kGutter);
        l.align = gfx::TextAlign::Left;
        if (align == "center") l.align = gfx::TextAlign::Center;
        if (align == "right") l.align = gfx::TextAlign::Right;
        if (align == "justify") l.align = gfx::TextAlign::Justify;
    } else {
        // One line as long as the text; the field places it by its alignment.
        l.wrapWidth.reset();
        l.align = gfx::TextAlign::Left;
    }
    return l;
}

Point TextField::layoutOrigin(const gfx::TextLayout& layout, size_t caret) const {
    Point o{kGutter, kGutter};
    Rect strong;
    if (focused_) strong = layout.caret(caret);
    if (!multiline) {
        double slack = fieldWidth - 2 * kGutter - layout.extents().width;
        // A line longer than the field starts at its left edge and runs off the right.
        if (slack > 0) {
            if (align == "center") o.x += slack / 2;
            if (align == "right") o.x += slack;
        }
        // While typing, the line slides left to keep the caret in view.
        double caretX = o.x + strong.x;
        double limit = fieldWidth - kGutter;
        if (focused_ && caretX > limit) o.x -= caretX - limit;
    } else if (focused_) {
        double caretBottom = o.y + strong.y + strong.height;
        double limit = fieldHeight - kGutter;
        if (caretBottom > limit) o.y -= caretBottom - limit;
    }
    return o;
}

int TextField::missingGlyphs() const { return ensureLayout(shown()).missingGlyphs(); }

Rect TextField::contentBounds() const { return {0, 0, fieldWidth, fieldHeight}; }

bool TextField::hitContent(Point local) const { return contentBounds().contains(local); }

void TextField::drawContent(gfx::Canvas& canvas, double opacity) const {
    if (opacity <= 0 || fieldWidth <= 0 || fieldHeight <= 0) return;
    Shown s = shown();
    const gfx::TextLayout& layout = ensureLayout(s);
    Point o = layoutOrigin(layout, s.caret);

    canvas.save();
    canvas.clipRect({0, 0, fieldWidth, fieldHeight});
    layout.draw(canvas, o, color, opacity);
    if (focused_) {
        Rect strong = layout.caret(s.caret);
        double cx = o.x + strong.x, cy = o.y + strong.y;
        gfx::Path caret;
        caret.addLine({{cx, cy}, {cx, cy + strong.height}});
        canvas.strokePath(caret, 1.5, color, opacity);
    }
    canvas.restore();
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
    const gfx::TextLayout& layout = ensureLayout(s);
    Point o = layoutOrigin(layout, s.caret);
    size_t at = layout.indexAt({local.x - o.x, local.y - o.y});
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
