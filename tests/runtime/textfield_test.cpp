/*
 * Checks a text field by three routes: calling it directly, sending taps, typed text and keys
 * through a stage, and drawing it into a bitmap to measure the ink. The drawing tests know no
 * exact glyph shapes, so they hold the box around the ink against limits, or one drawing against
 * another. Where a stage is used, its clock and random source stand still. Text is held as UTF-8,
 * while lengths count UTF-16 units and the caret counts bytes, so several cases turn on characters
 * for which these numbers differ.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/BitmapData.h"
#include "runtime/Stage.h"
#include "runtime/Symbols.h"
#include "runtime/TextField.h"

namespace {

using rt::TextField;
using Key = platform::InputEvent::KeyCode;

// No test here moves now, so the stage sees time stand still at 0 and nothing that hangs on its
// clock changes between two drawings.
class FakeClock : public platform::Clock {
public:
    uint64_t now = 0;
    uint64_t nowMs() override { return now; }
};

class FakeRandom : public platform::Random {
public:
    double next() override { return 0.5; }
};

// Where ink landed in a bitmap: the box around every pixel that is not fully transparent.
struct Ink {
    int pixels = 0;
    // The box starts inside out, so the first inked pixel sets all four edges through min and max.
    // With no ink it stays that way (right is -1, left is huge), so check pixels before trusting
    // the edges.
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;  // right/bottom inclusive
    // Both edges are pixel indices: ink in columns 10 to 13 gives 11.5. Dividing by 2.0 keeps the
    // half.
    double centerX() const { return (left + right) / 2.0; }
};

Ink inkOf(const rt::BitmapData& b) {
    Ink ink;
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x)
            if (b.getPixel32(x, y) >> 24) {
                ++ink.pixels;
                ink.left = std::min(ink.left, x);
                ink.top = std::min(ink.top, y);
                ink.right = std::max(ink.right, x);
                ink.bottom = std::max(ink.bottom, y);
            }
    return ink;
}

// Draws into a fresh bitmap of its own, so earlier drawings leave nothing behind. Ink outside w by
// h is lost: a test for ink leaving the field needs a bitmap larger than the field.
Ink drawnInk(const TextField& f, int w, int h, const rt::Matrix& m = {}) {
    rt::BitmapData b(w, h);
    b.draw(f, m);
    return inkOf(b);
}

// --- Counting ------------------------------------------------------------------------------

struct Utf16Case {
    const char* what;
    std::string utf8;
    size_t units;
};

// A character in the basic plane counts one unit, one beyond it two, and each byte that is not
// part of a valid sequence counts one. So an x followed by three bytes of a cut-off four-byte
// sequence makes 1 + 3 = 4.
TEST(TextFieldUtf16, CountsCodeUnitsAndSurvivesBrokenBytes) {
    // Two literals need care. A hex escape swallows every hex digit after it, so the b that
    // follows \xFF stands in a literal of its own. The string with the nul is given its length, as
    // it would otherwise end at the nul.
    const std::vector<Utf16Case> cases = {
        {"empty", "", 0},
        {"ascii", "Cat Hall", 8},
        {"two-byte", "caf\xC3\xA9", 4},
        {"chinese", "拿到了一瓶牛奶", 7},
        {"supplementary ideograph", "𠀀", 2},
        {"emoji between letters", "a😀b", 4},
        {"stray continuation byte", "\x80", 1},
        {"invalid lead byte", "a\xFF" "b", 3},
        {"truncated three-byte sequence", "\xE4\xB8", 2},
        {"truncated four-byte sequence at end", "x\xF0\x9F\x98", 4},
        {"overlong encoding", "\xC0\xAF", 2},
        {"encoded surrogate", "\xED\xA0\x80", 3},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", 4},
        {"broken byte between ideographs", "中\xFF文", 3},
        {"embedded nul", std::string("a\0b", 3), 3},
    };
    for (const auto& c : cases) EXPECT_EQ(TextField::utf16Length(c.utf8), c.units) << c.what;
}

TEST(TextFieldSymbol, CopiesEveryFieldOfTheSymbol) {
    rt::TextSymbol s;
    s.text = "找到開門的金鑰匙了";
    s.font = "SimHei";
    s.size = 22;
    s.color = 0x336699;
    s.width = 240;
    s.height = 44;
    s.align = "center";
    s.bold = true;
    s.multiline = true;
    s.input = true;
    s.maxChars = 12;
    TextField f(s);
    EXPECT_EQ(f.text, s.text);
    EXPECT_EQ(f.font, "SimHei");
    EXPECT_EQ(f.size, 22);
    EXPECT_EQ(f.color, 0x336699u);
    EXPECT_EQ(f.fieldWidth, 240);
    EXPECT_EQ(f.fieldHeight, 44);
    EXPECT_EQ(f.align, "center");
    EXPECT_TRUE(f.bold);
    EXPECT_TRUE(f.multiline);
    EXPECT_TRUE(f.input);
    EXPECT_EQ(f.maxChars, 12);
    // Not a field of the symbol: it follows from input, and a field without input is not
    // interactive.
    EXPECT_TRUE(f.interactive());
    EXPECT_EQ(f.className, "TextField");
    // The bounds are in the field's own space, so they start at 0,0 wherever the field is placed.
    EXPECT_EQ(f.contentBounds(), (rt::Rect{0, 0, 240, 44}));
}

// --- Editing -------------------------------------------------------------------------------

class InputFieldTest : public ::testing::Test {
protected:
    FakeClock clock;
    FakeRandom random;
    // Declared after clock and random because members are initialised in order and the stage is
    // constructed from both.
    rt::Stage stage{clock, random};
    std::shared_ptr<TextField> field = std::make_shared<TextField>();
    // One entry for each report from the stage, in order: whether text input is on, and the
    // rectangle sent along with it.
    std::vector<std::pair<bool, rt::Rect>> textInputChanges;

    void SetUp() override {
        field->input = true;
        // At scale 1 the field covers x 100 to 300 and y 50 to 80 on the stage. The tap positions
        // in the tests below depend on these numbers.
        field->x = 100;
        field->y = 50;
        field->fieldWidth = 200;
        field->fieldHeight = 30;
        stage.addChild(field);
        stage.onTextInputChange = [this](bool on, rt::Rect where) { textInputChanges.emplace_back(on, where); };
    }
    void tap(rt::Point p) {
        stage.pointerDown(p);
        stage.pointerUp(p);
    }
    // Taps the field at its left edge, before any text.
    void focusField() {
        // One pixel inside the left edge, which puts the caret at 0 even when the field already
        // holds text. A test that wants to go on at the end must send End first.
        tap({101, 60});
        // A failing ASSERT leaves only this helper; the test that called it runs on.
        ASSERT_EQ(stage.focused(), field.get());
    }
};

TEST_F(InputFieldTest, TapFocusesAnInputFieldAndReportsItsPlaceOnTheStage) {
    // Scaling keeps the origin at 100,50 and doubles the box from 200 by 30 to 400 by 60, which is
    // the rectangle expected below. The tap at 150,70 lands at 25,10 in the field's own space.
    field->setScale(2);
    EXPECT_FALSE(field->hasFocus());
    tap({150, 70});
    EXPECT_EQ(stage.focused(), field.get());
    EXPECT_TRUE(field->hasFocus());
    ASSERT_EQ(textInputChanges.size(), 1u);
    EXPECT_TRUE(textInputChanges[0].first);
    EXPECT_EQ(textInputChanges[0].second, (rt::Rect{100, 50, 400, 60}));
    EXPECT_EQ(field->inputRect(), (rt::Rect{100, 50, 400, 60}));
}

TEST_F(InputFieldTest, PlainTextFieldTakesNoFocus) {
    auto label = std::make_shared<TextField>();
    label->x = 0;
    label->y = 300;
    stage.addChild(label);
    EXPECT_FALSE(label->interactive());
    // The point is 10,10 inside the label. The next test taps the same spot on a field of the same
    // default size and gets the focus, so a miss is not what keeps it away here.
    tap({10, 310});
    EXPECT_EQ(stage.focused(), nullptr);
}

TEST_F(InputFieldTest, FieldMadeEditableAfterConstructionStillFocusesOnTap) {
    auto late = std::make_shared<TextField>();
    late->y = 300;
    stage.addChild(late);
    // Set after the field has joined the stage: input has to be looked up when the tap comes, not
    // remembered from construction or from addChild.
    late->input = true;
    tap({10, 310});
    EXPECT_EQ(stage.focused(), late.get());
}

TEST_F(InputFieldTest, TypedTextGoesThroughTheStageToTheCaret) {
    focusField();
    stage.textInput("牛");
    stage.textInput("奶");
    EXPECT_EQ(field->text, "牛奶");
    // Left steps over the whole of 奶, three bytes, so X lands between the two characters. Each
    // insertion leaves the caret behind what it added.
    stage.editKey(Key::Left);
    stage.textInput("X");
    EXPECT_EQ(field->text, "牛X奶");
    stage.editKey(Key::Home);
    stage.textInput("<");
    stage.editKey(Key::End);
    stage.textInput(">");
    EXPECT_EQ(field->text, "<牛X奶>");
}

TEST_F(InputFieldTest, TapInsideTheTextMovesTheCaret) {
    field->text = "abcdef";
    focusField();
    EXPECT_EQ(field->caretIndex(), 0u);
    stage.textInput("X");
    EXPECT_EQ(field->text, "Xabcdef");
    // A tap beyond the last character puts the caret at the end of the text, so Y is appended.
    tap({299, 60});  // far right of the field, past the text
    stage.textInput("Y");
    EXPECT_EQ(field->text, "XabcdefY");
}

struct MaxCharsCase {
    const char* what;
    int maxChars;
    std::string before, typed, after;
};

// The limit applies to the whole text after the insertion, not to the typed part, and 0 means no
// limit.
TEST_F(InputFieldTest, MaxCharsCountsUtf16UnitsAndNeverSplitsACharacter) {
    // With a limit of 3, "ab" leaves one unit; 𠀀 needs two and is dropped whole instead of being
    // cut in half. With a limit of 4 it fits exactly and the x after it is refused. A text already
    // over its limit, "abc" with 2, is not shortened; it just takes nothing more.
    const std::vector<MaxCharsCase> cases = {
        {"ascii cut", 5, "", "abcdefg", "abcde"},
        {"chinese cut", 3, "ab", "拿到了", "ab拿"},
        {"ideograph needing two units with one left", 3, "ab", "𠀀", "ab"},
        {"ideograph needing two units with two left", 4, "ab", "𠀀x", "ab𠀀"},
        {"already full", 2, "abc", "d", "abc"},
        {"no limit", 0, "", "找到開門的金鑰匙了", "找到開門的金鑰匙了"},
        {"broken byte counts one", 2, "", "\xFF\xFF\xFF", "\xFF\xFF"},
    };
    for (const auto& c : cases) {
        field->maxChars = c.maxChars;
        // The text is assigned directly, with no call to place the caret. The expected results
        // also need the caret to be at the end of the new text: "ab" and 拿 must give "ab拿".
        field->text = c.before;
        field->insertText(c.typed);
        EXPECT_EQ(field->text, c.after) << c.what;
    }
}

TEST_F(InputFieldTest, BackspaceAndDeleteRemoveWholeCharacters) {
    // One, three and four bytes long, so each Backspace has to find where the character before the
    // caret begins. Keys go straight to the field here, which needs no focus for them.
    field->text = "a拿😀";
    field->editKey(Key::Backspace);
    EXPECT_EQ(field->text, "a拿");
    field->editKey(Key::Backspace);
    EXPECT_EQ(field->text, "a");
    field->text = "牛奶\xFF";
    // Needed because assigning text does not send the caret to the end: it is still at byte 1,
    // behind the "a" left by the last Backspace.
    field->editKey(Key::End);
    field->editKey(Key::Backspace);  // a broken byte goes on its own
    EXPECT_EQ(field->text, "牛奶");
    field->editKey(Key::Home);
    field->editKey(Key::Delete);
    EXPECT_EQ(field->text, "奶");
    field->editKey(Key::Backspace);  // nothing before the caret
    EXPECT_EQ(field->text, "奶");
    field->editKey(Key::End);
    field->editKey(Key::Delete);  // nothing after it
    EXPECT_EQ(field->text, "奶");
}

TEST_F(InputFieldTest, CaretStaysOnACharacterBoundaryWhenCodeReplacesTheText) {
    field->text = "abcdef";
    field->editKey(Key::End);
    field->editKey(Key::Left);  // caret at byte 5
    field->text = "拿到";       // 6 bytes: byte 5 falls inside the second character
    // The caret falls back to the start of the character it landed in, from byte 5 to byte 3. The
    // index counts bytes; counted in characters it would be 1. Inserting at byte 5 would have torn
    // 到 apart.
    EXPECT_EQ(field->caretIndex(), 3u);
    field->insertText("!");
    EXPECT_EQ(field->text, "拿!到");
}

TEST_F(InputFieldTest, CompositionIsShownButNotPartOfTheText) {
    focusField();
    stage.textInput("喝");
    // Read after the first character is typed, so that the difference below can only come from the
    // composition.
    uint64_t before = field->contentVersion();
    stage.textEditing("niu", 3);
    EXPECT_EQ(field->text, "喝");
    EXPECT_EQ(field->composition(), "niu");
    // The text is unchanged here, so the version has to take in the composition as well, or
    // whoever compares versions would miss it.
    EXPECT_NE(field->contentVersion(), before);
    // Editing keys belong to the input method while it composes.
    stage.editKey(Key::Backspace);
    EXPECT_EQ(field->text, "喝");
    // The committed text replaces the composition: "niu" is gone and only 牛 joins the text.
    stage.textInput("牛");  // committed
    EXPECT_EQ(field->composition(), "");
    EXPECT_EQ(field->text, "喝牛");
}

TEST_F(InputFieldTest, CompositionIsDrawnUnderlined) {
    field->x = field->y = 0;
    field->text = "ni";
    Ink typed = drawnInk(*field, 200, 30);
    // Without this the field would hold the letters twice, as text and as composition. The field
    // has no focus in either drawing, so no caret adds to the ink.
    field->text.clear();
    field->setComposition("ni", 2);
    Ink composing = drawnInk(*field, 200, 30);
    ASSERT_GT(composing.pixels, 0);
    EXPECT_GT(composing.bottom, typed.bottom);  // the underline, below letters without descenders
    EXPECT_GT(composing.pixels, typed.pixels);
}

TEST_F(InputFieldTest, BlurDropsTheComposition) {
    focusField();
    stage.textEditing("nai", 1);
    tap({5, 500});  // somewhere else on the stage
    EXPECT_EQ(stage.focused(), nullptr);
    EXPECT_FALSE(field->hasFocus());
    EXPECT_EQ(field->composition(), "");
    EXPECT_EQ(field->text, "");
    // The first report came when focusField turned text input on, the second when the focus was
    // lost.
    ASSERT_EQ(textInputChanges.size(), 2u);
    EXPECT_FALSE(textInputChanges[1].first);
}

TEST_F(InputFieldTest, EnterBlursASingleLineFieldAndBreaksAMultilineOne) {
    focusField();
    stage.textInput("ab");
    stage.editKey(Key::Enter);
    EXPECT_EQ(stage.focused(), nullptr);
    EXPECT_EQ(field->text, "ab");

    // The same field is switched over, so Enter has to look at multiline when the key arrives.
    field->multiline = true;
    focusField();
    // focusField leaves the caret before "ab"; without End the break and the c would go in front
    // and give "\ncab".
    stage.editKey(Key::End);
    stage.editKey(Key::Enter);
    stage.textInput("c");
    EXPECT_EQ(stage.focused(), field.get());
    EXPECT_EQ(field->text, "ab\nc");
}

TEST_F(InputFieldTest, PasteTakesTheStageClipboardWithoutLineBreaksInASingleLineField) {
    focusField();
    stage.editKey(Key::Paste);  // no clipboard yet: nothing happens
    EXPECT_EQ(field->text, "");
    // The stage holds a function, not a text, so the clipboard is read when Paste arrives. A
    // single-line field drops both the \r and the \n; a multiline one keeps them as they are.
    stage.clipboardText = [] { return std::string("金鑰匙\r\nkey"); };
    stage.editKey(Key::Paste);
    EXPECT_EQ(field->text, "金鑰匙key");
    field->multiline = true;
    // The caret was at byte 12, behind three ideographs of three bytes and "key". With the text
    // emptied it has to fall back to 0 before the next paste.
    field->text.clear();
    stage.editKey(Key::Paste);
    EXPECT_EQ(field->text, "金鑰匙\r\nkey");
}

TEST_F(InputFieldTest, LeavingTheStageGivesUpTheFocus) {
    focusField();
    // The stage hands out its focus as a plain pointer, so it must let go when the field leaves,
    // while the field still exists.
    field->removeFromParent();
    EXPECT_EQ(stage.focused(), nullptr);
    EXPECT_FALSE(field->hasFocus());
    field.reset();           // the field is gone ...
    stage.textInput("x");    // ... and the stage does not reach for it
    stage.editKey(Key::Backspace);
}

TEST_F(InputFieldTest, LeavingWithAnAncestorGivesUpTheFocus) {
    auto room = std::make_shared<rt::DisplayObject>();
    stage.addChild(room);
    // The room stands at the stage's origin, so the field keeps its place there and the tap in
    // focusField still hits it.
    room->addChild(field);  // moves the field into the room
    focusField();
    // Only the room is removed, and the field stays its child. The stage has to notice that the
    // focused object went along with it. The test still holds the field, so it is leaving, not
    // destruction, that ends the focus.
    stage.removeChild(room.get());
    EXPECT_EQ(stage.focused(), nullptr);
}

TEST_F(InputFieldTest, DestroyingAFieldOffTheStageIsSafe) {
    auto loose = std::make_shared<TextField>();
    loose->input = true;
    loose->insertText("abc");
    loose->editKey(Key::Enter);  // no stage to blur on
    loose->editKey(Key::Paste);  // no stage to paste from
    // Enter added no line break, as the field is single-line, and Paste added nothing.
    EXPECT_EQ(loose->text, "abc");
    loose.reset();
    EXPECT_EQ(stage.focused(), nullptr);
}

// --- Drawing -------------------------------------------------------------------------------

TEST(TextFieldDrawing, ChineseTextInksWithFallbackFontsForKnownAndUnknownFamilies) {
    for (std::string family : {"Verdana", "NoSuchFamilyOnThisMachine", "_sans", ""}) {
        for (std::string line : {"拿到了一瓶牛奶", "找到開門的金鑰匙了"}) {
            TextField f;
            f.font = family;
            f.text = line;
            f.size = 24;
            f.fieldWidth = 300;
            // Wide enough for the longer line: nine characters of about 24 pixels make 216.
            f.fieldHeight = 40;
            EXPECT_EQ(f.missingGlyphs(), 0) << family << " " << line;
            Ink ink = drawnInk(f, 300, 40);
            // Checked besides the glyph count, to show that the glyphs found leave real ink. The
            // width limit below is 24 * 6 = 144, which the shorter line of seven characters, about
            // 168, passes with room for the blank margins of its outer glyphs.
            EXPECT_GT(ink.pixels, 200) << family << " " << line;
            // Roughly one em per character across.
            EXPECT_GT(ink.right - ink.left, 24 * 6) << family << " " << line;
        }
    }
}

TEST(TextFieldDrawing, TextIsClippedToTheFieldBox) {
    TextField f;
    f.text = "a long line that runs far past the edge of its little field";
    f.size = 20;
    f.fieldWidth = 60;
    f.fieldHeight = 12;  // shorter than a line, too
    // The bitmap is far larger than the box and the box is moved off its corner, so ink past any
    // of the four sides would show up. The box covers columns 10 to 69 and rows 10 to 21,
    // inclusive.
    Ink ink = drawnInk(f, 400, 60, rt::Matrix::translation(10, 10));
    ASSERT_GT(ink.pixels, 0);
    EXPECT_GE(ink.left, 10);
    EXPECT_LE(ink.right, 10 + 60 - 1);
    EXPECT_GE(ink.top, 10);
    EXPECT_LE(ink.bottom, 10 + 12 - 1);
}

// The edges of glyphs are only partly covered, so the highest alpha, from inside a stroke, tells
// how opaque the text as a whole was drawn. A blank bitmap gives 0.
uint32_t maxAlphaOf(const rt::BitmapData& b) {
    uint32_t m = 0;
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x) m = std::max(m, b.getPixel32(x, y) >> 24);
    return m;
}

TEST(TextFieldDrawing, TextTakesTheFieldColourAndItsAncestorsAlpha) {
    auto f = std::make_shared<TextField>();
    f->text = "WWWW";
    f->size = 30;
    f->bold = true;
    f->color = 0xCC2211;
    f->fieldWidth = 120;
    f->fieldHeight = 40;
    f->alpha = 0.5;  // a snapshot of the field itself leaves its own alpha out
    rt::BitmapData b(120, 40);
    b.draw(*f);
    uint32_t solid = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 120; ++x)
            if ((b.getPixel32(x, y) >> 24) == 0xFF) solid = b.getPixel32(x, y);
    EXPECT_EQ(solid, 0xFFCC2211u);

    auto holder = std::make_shared<rt::DisplayObject>();
    holder->addChild(f);  // as a child its alpha counts
    rt::BitmapData c(120, 40);
    c.draw(*holder);
    // Half of 255 is 127.5, so rounding either way is accepted.
    EXPECT_NEAR(static_cast<double>(maxAlphaOf(c)), 128, 1);
}

TEST(TextFieldDrawing, SingleLineAlignsInsideTheField) {
    auto inkFor = [](const std::string& align) {
        TextField f;
        f.text = "Cat Hall";
        f.size = 20;
        f.fieldWidth = 300;
        f.fieldHeight = 30;
        f.align = align;
        return drawnInk(f, 300, 30);
    };
    Ink left = inkFor("left"), center = inkFor("center"), right = inkFor("right");
    ASSERT_GT(left.pixels, 0);
    EXPECT_GE(left.left, 2);  // the gutter
    EXPECT_LE(left.left, 6);
    EXPECT_LE(right.right, 300 - 2);
    EXPECT_GE(right.right, 300 - 6);
    // The field is 300 wide, so its middle is at 150. The tolerance leaves room for unequal blank
    // margins at the two ends of the line.
    EXPECT_NEAR(center.centerX(), 150, 2);
    // The same line each time, only moved.
    EXPECT_NEAR(center.right - center.left, left.right - left.left, 1);
    EXPECT_NEAR(right.right - right.left, left.right - left.left, 1);
}

TEST(TextFieldDrawing, MultilineWrapsAtTheFieldWidthAndSingleLineDoesNot) {
    const std::string words = "the milk is in the fridge and the key is under the cushion";
    TextField f;
    f.text = words;
    f.size = 16;
    f.fieldWidth = 120;
    f.fieldHeight = 200;
    Ink single = drawnInk(f, 120, 200);
    // One and a half times the size is 24 pixels: more than the ink of one line, less than that of
    // two. Above 48 pixels, as asked of the wrapped text below, there must be several lines.
    EXPECT_LT(single.bottom - single.top, 16 * 1.5);

    f.multiline = true;
    Ink wrapped = drawnInk(f, 120, 200);
    EXPECT_GT(wrapped.bottom - wrapped.top, 16 * 3);
    EXPECT_LE(wrapped.right, 120 - 1);

    // Line breaks start new lines only in a multiline field.
    TextField lines;
    lines.text = "one\ntwo";
    lines.size = 16;
    lines.fieldWidth = 200;
    lines.fieldHeight = 100;
    Ink flat = drawnInk(lines, 200, 100);
    // Only the flag changes between the two drawings, so the second must not reuse the layout of
    // the first.
    lines.multiline = true;
    Ink tall = drawnInk(lines, 200, 100);
    EXPECT_LT(flat.bottom - flat.top, 16 * 1.5);
    EXPECT_GT(tall.bottom - tall.top, 16 * 1.5);
}

// Glyph positions are not snapped to whole pixels: a line twice the size, or the same line drawn
// on a surface twice as dense, is twice as long, so a layout looks the same at any device scale.
TEST(TextFieldDrawing, LineLengthIsProportionalToSizeAndDrawingScale) {
    auto line = [](double size) {
        auto f = std::make_unique<TextField>();
        // Many narrow glyphs make rounding add up: over 45 characters an error of a tenth of a
        // pixel each would already be 4.5 pixels, beyond the tolerance of 2.5.
        f->text = "Illicit little lilies fill the hall 1111 jiji";
        f->size = size;
        f->fieldWidth = 800;
        f->fieldHeight = 60;
        return f;
    };
    auto small = line(11), large = line(22);
    Ink one = drawnInk(*small, 800, 60);
    Ink doubled = drawnInk(*large, 800, 60);
    Ink dense = drawnInk(*small, 800, 60, rt::Matrix::scaling(2, 2));
    ASSERT_GT(one.pixels, 0);
    // A larger size leaves the gutter at 2 pixels, so it is taken off before doubling; a scaled
    // drawing doubles the gutter too, so there the whole right edge is compared. If the ink ended
    // at 202, size 22 should end near 402 and the dense drawing near 404.
    double length = one.right - 2.0;  // from the gutter to the end of the ink
    EXPECT_NEAR(doubled.right - 2.0, 2 * length, 2.5);
    EXPECT_NEAR(dense.right, 2 * one.right, 2.5);
}

TEST(TextFieldDrawing, FocusedFieldShowsACaret) {
    FakeClock clock;
    FakeRandom random;
    rt::Stage stage(clock, random);
    auto f = std::make_shared<TextField>();
    f->input = true;
    stage.addChild(f);
    // The field is empty and has no focus, so it draws nothing, and all the ink measured after
    // focus() belongs to the caret.
    EXPECT_EQ(drawnInk(*f, 100, 30).pixels, 0);
    stage.focus(f.get());
    Ink caret = drawnInk(*f, 100, 30);
    EXPECT_GT(caret.pixels, 0);
    EXPECT_LE(caret.right - caret.left, 3);  // a thin upright line
    EXPECT_GT(caret.bottom - caret.top, 8);
}

TEST(TextFieldDrawing, LongInputSlidesToKeepTheCaretInView) {
    FakeClock clock;
    FakeRandom random;
    rt::Stage stage(clock, random);
    auto f = std::make_shared<TextField>();
    f->input = true;
    f->fieldWidth = 80;
    // Sixty blanks are wider than the field's 80 pixels, so the M shows only when the line has
    // been slid to the left.
    f->text = std::string(60, ' ') + "M";  // only the end of the line has ink
    stage.addChild(f);
    EXPECT_EQ(drawnInk(*f, 80, 30).pixels, 0);  // from the start: blanks
    // No tap places the caret, so it is at the end of the text. Without the focus the line is
    // shown from its start.
    stage.focus(f.get());
    Ink end = drawnInk(*f, 80, 30);
    ASSERT_GT(end.pixels, 0);
    EXPECT_GE(end.left, 50);  // the M and the caret after it, at the right edge
    EXPECT_LE(end.right, 79);
}

TEST(TextFieldDrawing, ContentVersionFollowsEverythingVisible) {
    TextField f;
    f.text = "milk";
    uint64_t v = f.contentVersion();
    EXPECT_EQ(f.contentVersion(), v);
    // Each entry must set a value other than the default, or the version would rightly stay the
    // same. A new property that affects the drawing needs an entry here.
    std::vector<std::pair<const char*, std::function<void(TextField&)>>> changes = {
        {"text", [](TextField& t) { t.text = "牛奶"; }},
        {"font", [](TextField& t) { t.font = "DejaVu Serif"; }},
        {"size", [](TextField& t) { t.size = 20; }},
        {"colour", [](TextField& t) { t.color = 0xFF0000; }},
        {"width", [](TextField& t) { t.fieldWidth = 50; }},
        {"height", [](TextField& t) { t.fieldHeight = 50; }},
        {"align", [](TextField& t) { t.align = "right"; }},
        {"bold", [](TextField& t) { t.bold = true; }},
        {"multiline", [](TextField& t) { t.multiline = true; }},
        {"composition", [](TextField& t) { t.setComposition("ni", 2); }},
    };
    for (auto& [what, change] : changes) {
        // A fresh field for each change, so that each has to move the version by itself. The check
        // before the change shows that two fields with equal content share one version, so it
        // cannot be a counter kept by each object.
        TextField g;
        g.text = "milk";
        ASSERT_EQ(g.contentVersion(), v);
        change(g);
        EXPECT_NE(g.contentVersion(), v) << what;
    }
}

TEST(TextFieldDrawing, BrokenBytesStillDraw) {
    TextField f;
    // The explicit length of nine bytes keeps the part after the nul. The last two bytes are the
    // start of a three-byte character that never ends.
    f.text = std::string("ok\xFF\xC0 \0 \xE4\xB8", 9);
    f.fieldWidth = 200;
    EXPECT_GT(drawnInk(f, 200, 30).pixels, 0);
}

}  // namespace
