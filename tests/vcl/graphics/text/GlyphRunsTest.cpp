// Text drawn from kept glyph runs against the same text drawn glyph by
// glyph, with the runs switched off.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ImageCompare.h"
#include "vcl/graphics/Canvas.h"
#include "vcl/graphics/text/GlyphRuns.h"

using namespace vcl;
using gadget::test::SamePicture;

namespace {

enum class TCall { TextOut, TextRect, DrawText };
enum class TClip { None, Rect, Holed };

struct TTextCase {
    const char* Face;
    int Height;
    TFontStyles Style;
    std::string Text;
    TCall Call = TCall::TextOut;
    TClip Clip = TClip::None;
    unsigned Align = TA_LEFT | TA_TOP;
};

// Draws Case in red on a white picture, as a control's paint would.
TPixelBuffer Drawn(const TTextCase& c) {
    TPixelBuffer picture(96, 44, 0xFFFFFF);
    TRegion clip(TRect(0, 0, 96, 44));
    if (c.Clip == TClip::Rect) clip = TRegion(TRect(5, 3, 70, 30));
    if (c.Clip == TClip::Holed) clip.Subtract(TRect(14, 0, 17, 44));
    TCanvas canvas;
    canvas.SetTarget(&picture, TPoint(0, 0), clip);
    canvas.Font()->SetName(c.Face);
    canvas.Font()->SetHeight(c.Height);
    canvas.Font()->SetStyle(c.Style);
    canvas.Font()->SetColor(clRed);
    canvas.SetTextAlignFlags(c.Align);
    switch (c.Call) {
    case TCall::TextOut:
        canvas.Brush()->SetStyle(bsClear);
        canvas.TextOut(c.Align == TA_LEFT ? -3 : 48, c.Align == TA_LEFT ? 2 : 30, c.Text);
        break;
    case TCall::TextRect:
        canvas.Brush()->SetColor(clYellow);  // opaque: the rectangle and the cells filled first
        canvas.TextRect(TRect(8, 4, 60, 22), 4, 1, c.Text);
        break;
    case TCall::DrawText: {
        TRect r(2, 2, 90, 42);
        DrawText(canvas.Handle(), c.Text.c_str(), -1, &r, DT_CENTER | DT_WORDBREAK);
        break;
    }
    }
    return picture;
}

// Switches the calling thread's kept runs off for a reference drawing.
struct TRunsOff {
    TRunsOff() { TGlyphRuns::ForThisThread().SetEnabled(false); }
    ~TRunsOff() { TGlyphRuns::ForThisThread().SetEnabled(true); }
};

TPixelBuffer DrawnGlyphByGlyph(const TTextCase& c) {
    TRunsOff off;
    return Drawn(c);
}

const TFontStyles kPlain, kBold{fsBold}, kItalic{fsItalic}, kUnderline{fsUnderline}, kStrikeOut{fsStrikeOut},
    kBoth{fsUnderline, fsStrikeOut};

}  // namespace

TEST(GlyphRuns, text_drawn_from_kept_runs_matches_text_drawn_glyph_by_glyph) {
    // Neighbouring cases share the text and differ in one thing a run
    // depends on (face, size, style, lines, the string), so a kept run
    // found for the wrong one shows.
    std::vector<TTextCase> cases = {
        {"System", -13, kBold, "47%"},
        {"System", -13, kPlain, "47%"},
        {"System", -20, kPlain, "47%"},
        {"Courier New", -13, kPlain, "47%"},
        {"System", -13, kItalic, "47%"},
        {"System", -13, kUnderline, "47%"},
        {"System", -13, kStrikeOut, "47%"},
        {"System", -13, kBoth, "47%"},
        {"System", -13, kBold, "48%"},
        {"System", -13, kBold, "47% "},
        {"System", 16, kBold, "47%"},  // a cell height, not a character height
        {"Times New Roman", -15, kItalic, "Wavy fjord"},  // overlapping italic glyphs
        {"System", -13, kPlain, "Grüße, Ωμέγα"},
        {"System", -13, kPlain, std::string("bad \xC3 byte")},
        {"System", -13, kPlain, "47%", TCall::TextOut, TClip::Rect},
        {"System", -13, kPlain, "47% Wg", TCall::TextOut, TClip::Holed},
        {"System", -13, kBold, "47%", TCall::TextOut, TClip::None, TA_CENTER | TA_BASELINE},
        {"System", -13, kBold, "47%", TCall::TextOut, TClip::None, TA_RIGHT | TA_BOTTOM},
        {"System", -13, kBold, "47%", TCall::TextRect},
        {"System", -13, kUnderline, "47% of the way", TCall::TextRect, TClip::Holed},
        {"System", -13, kPlain, "Turn the &knob to set the level", TCall::DrawText},
        {"System", -13, kUnderline, "Turn the &knob to set the level", TCall::DrawText, TClip::Rect},
        {"System", -40, kPlain, std::string(300, 'W')},  // too large to keep: drawn glyph by glyph
    };
    // More texts than are kept push out the first ones, which must be made
    // again alike.
    for (int i = 0; i < 40; ++i) cases.push_back({"System", -13, kBold, std::to_string(i) + "%"});
    for (int round = 0; round < 2; ++round)
        for (const TTextCase& c : cases) {
            SCOPED_TRACE("round " + std::to_string(round) + ", \"" + c.Text.substr(0, 20) + "\" in " + c.Face +
                         " " + std::to_string(c.Height));
            const TPixelBuffer expected = DrawnGlyphByGlyph(c);
            Drawn(c);  // kept now, if it can be
            EXPECT_TRUE(SamePicture(expected, Drawn(c)));
        }
}

TEST(GlyphRuns, a_cleared_store_makes_its_runs_again_alike) {
    const TTextCase c{"System", -13, kBold, "47%", TCall::TextRect};
    const TPixelBuffer expected = DrawnGlyphByGlyph(c);
    Drawn(c);
    TGlyphRuns::ForThisThread().Clear();
    EXPECT_TRUE(SamePicture(expected, Drawn(c)));
    EXPECT_TRUE(SamePicture(expected, Drawn(c)));
}
