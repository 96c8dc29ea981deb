// How the standard controls look on the classic grey 3-D desktop, as
// stateless drawing functions of a canvas and a rectangle, and the layout
// arithmetic of a radio group. The check box, the radio group and their
// tests all use these, so the look lives in one place.
#pragma once

#include <string>
#include <vector>

#include "vcl/classes/TypeInfo.h"
#include "vcl/graphics/Canvas.h"
#include "vcl/system/Rect.h"

namespace vcl {

enum TCheckBoxState : std::uint8_t { cbUnchecked, cbChecked, cbGrayed };
VCL_ENUM(TCheckBoxState, cbUnchecked, cbChecked, cbGrayed)

// The check box's square and the radio button's circle are this many
// pixels across.
constexpr int CheckGlyphSize = 13;
constexpr int RadioGlyphSize = 12;
// The gap between a glyph and its caption.
constexpr int GlyphTextGap = 4;

// A sunken 13 x 13 box with a white well (grey when disabled) and a check
// mark for the checked and grayed states, its top-left corner at (X, Y).
void DrawCheckGlyph(TCanvas& ACanvas, int X, int Y, TCheckBoxState State, bool Enabled);
// A sunken 12 x 12 round button with a black dot when checked.
void DrawRadioGlyph(TCanvas& ACanvas, int X, int Y, bool Checked, bool Enabled);
// The etched frame of a group: a dark line with a light one beside it,
// its top running through the middle of the caption's line, and the
// caption over the frame at the left on the background colour.
void DrawGroupFrame(TCanvas& ACanvas, const TRect& Bounds, const std::string& Caption, TColor Background);
// A dotted rectangle: every other pixel of the rectangle's outline.
void DrawFocusRect(TCanvas& ACanvas, const TRect& Rect);
// A glyph's caption: one line of TextHeight pixels at (X, Y), clipped to
// Within, and when Focused the focus rectangle around it, one pixel wider
// on either side. The caller sets the font and the brush beforehand.
void DrawGlyphCaption(TCanvas& ACanvas, const TRect& Within, int X, int Y, int TextHeight,
                      const std::string& Text, bool Focused);

// Where a radio group's items go: Columns columns filled top to bottom,
// the rows sharing the height below the caption line. A count or column
// number below 1 gives no rectangles (Columns is treated as at least 1).
std::vector<TRect> RadioItemRects(int Width, int Height, int TextHeight, int Count, int Columns);

}  // namespace vcl
