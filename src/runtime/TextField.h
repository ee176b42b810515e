#pragma once
// A text field: one or more lines of text in a font family, size and colour, inside a box of
// its own width and height. Fonts are found by family with fallback, so a family the machine lacks
// ("Verdana") falls back to a close face, and Chinese text falls back to a CJK face.
// An input field takes typed text, input-method composition and paste while it has the focus.

#include <cstdint>
#include <string>

#include "runtime/DisplayObject.h"
#include "runtime/Stage.h"
#include "runtime/gfx/TextLayout.h"

namespace rt {

struct TextSymbol;

class TextField : public DisplayObject, public TextInputClient {
public:
    TextField();
    explicit TextField(const TextSymbol& s);
    ~TextField() override;

    // Setting these is enough: the field lays itself out again when drawn.
    std::string text;            // UTF-8
    std::string font = "Verdana";
    double size = 15;            // pixels
    uint32_t color = 0x000000;   // 0xRRGGBB
    double fieldWidth = 100, fieldHeight = 30;
    std::string align = "left";  // "left", "center", "right"
    bool bold = false;
    bool multiline = false;      // wraps at the field's width and keeps line breaks
    bool input = false;          // takes typed text when tapped
    int maxChars = 0;            // for input fields, in UTF-16 units; 0: no limit

    // Length in UTF-16 code units, as a phone's text API counts it ("𠀀" counts 2).
    static size_t utf16Length(const std::string& utf8);
    size_t length() const { return utf16Length(text); }
    // The composition of the input method, shown underlined at the caret; not part of `text`.
    const std::string& composition() const { return composition_; }
    bool hasFocus() const { return focused_; }
    // Where typed text goes, as a byte offset into `text` (always on a character boundary).
    size_t caretIndex() const;
    // How many characters of the shown text no installed font can draw (they show as boxes).
    int missingGlyphs() const;

    Rect contentBounds() const override;
    void drawContent(gfx::Canvas& canvas, double alpha) const override;
    uint64_t contentVersion() const override;
    bool hitContent(Point local) const override;
    bool interactive() const override { return input; }

    // TextInputClient
    void insertText(const std::string& utf8) override;
    void setComposition(const std::string& utf8, int cursor) override;
    void editKey(platform::InputEvent::KeyCode key) override;
    Rect inputRect() const override;
    void focusChanged(bool focused) override;

    // Blank space between the field's edge and its text, as the artwork's authoring tool leaves.
    static constexpr double kGutter = 2;

private:
    // The text as shown: `text` with the composition spliced in at the caret, made safe for the
    // layout engine. Offsets are bytes into the shown text.
    struct Shown {
        std::string text;
        size_t caret = 0;
        size_t compStart = 0, compEnd = 0;
    };
    Shown shown() const;
    std::string layoutKey(const Shown& s) const;
    // The layout of the shown text, set from the field as it is now.
    const gfx::TextLayout& ensureLayout(const Shown& s) const;
    // Where the layout's top-left corner goes in the field.
    Point layoutOrigin(const gfx::TextLayout& layout, size_t caret) const;
    void placeCaretAt(Point local);
    void insertAtCaret(std::string utf8);
    void wireInput();
    std::string composition_;
    int compositionCursor_ = -1;        // in characters into the composition; -1: at its end
    size_t caret_ = std::string::npos;  // byte offset into text; npos means the end
    bool focused_ = false;
    bool wired_ = false;
    mutable gfx::TextLayout layout_;
};

}  // namespace rt
