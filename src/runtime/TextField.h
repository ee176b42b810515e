#pragma once
// A text field: one or more lines of text in a font family, size and colour, inside a box of
// its own width and height. Fonts are found through fontconfig, so a family the machine lacks
// ("Verdana") falls back to a close face, and Chinese text falls back to a CJK face.
// An input field takes typed text, input-method composition and paste while it has the focus.

#include <pango/pangocairo.h>

#include <cstdint>
#include <string>

#include "runtime/DisplayObject.h"
#include "runtime/Stage.h"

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

    Rect contentBounds() const override;
    void drawContent(cairo_t* cr, double alpha) const override;
    uint64_t contentVersion() const override;
    bool hitContent(Point local) const override;
    bool interactive() const override { return input; }

    // TextInputClient
    void insertText(const std::string& utf8) override;
    void setComposition(const std::string& utf8, int cursor) override;
    void editKey(platform::InputEvent::KeyCode key) override;
    Rect inputRect() const override;
    void focusChanged(bool focused) override;

private:
    void wireInput();
    std::string composition_;
    size_t caret_ = std::string::npos;  // byte offset into text; npos means the end
    bool focused_ = false;
    bool wired_ = false;
    mutable PangoLayout* layout_ = nullptr;
    mutable std::string laidOutKey_;
};

}  // namespace rt
