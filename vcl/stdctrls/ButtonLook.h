// How the standard controls look on the classic grey 3-D desktop, as
// stateless drawing functions of a canvas and a rectangle, and the layout
// arithmetic of a radio group. The standard controls and their tests all
// use these, so the look lives in one place.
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

// A frame Width pixels thick just inside Rect: TopLeft on the top and left
// edges, BottomRight on the bottom and right ones, which also take the
// top-right and bottom-left corners. Rect shrinks by the frame, so frames
// nest by calling again.
void Frame3D(TCanvas& ACanvas, TRect& Rect, TColor TopLeft, TColor BottomRight, int Width);

// A push button in Bounds: raised, or sunken flat while Pressed; IsDefault
// adds the black outline of the button that Enter presses. The face is
// filled with the button face colour; Bounds comes back as the face.
void DrawButtonFace(TCanvas& ACanvas, TRect& Bounds, bool Pressed, bool IsDefault);

// The sunken two-pixel border of an edit box: Rect shrinks to the inside.
void DrawSunkenBorder(TCanvas& ACanvas, TRect& Rect);

// A caption's text drawn the disabled way: etched, a highlight copy one
// pixel down and right under a shadow-coloured one. Flags are DrawText's.
void DrawDisabledText(TCanvas& ACanvas, const std::string& Text, TRect Rect, unsigned Flags);

// The character an "&" marks in a caption (the one after the first single
// "&"; "&&" is a literal ampersand), lower-cased when it is an ASCII
// letter; 0 when the caption marks none.
char32_t AcceleratorOf(const std::string& Caption);

// Where a radio group's items go: Columns columns filled top to bottom,
// the rows sharing the height below the caption line. A count or column
// number below 1 gives no rectangles (Columns is treated as at least 1).
std::vector<TRect> RadioItemRects(int Width, int Height, int TextHeight, int Count, int Columns);

}  // namespace vcl
