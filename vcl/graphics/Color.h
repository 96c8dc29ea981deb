// Colours: a 32-bit signed value. Non-negative values are RGB with red in
// the low byte (0x00BBGGRR); negative values name system colours, value
// -(index + 1). Writers compare stored values; drawing resolves them with
// ColorToRGB against the current colour scheme.
#pragma once

#include <array>
#include <cstdint>

#include "vcl/system/Types.h"

namespace vcl {

class TTypeInfo;
class TIdentMap;

using TColor = Longint;

constexpr TColor clBlack = 0x000000;
constexpr TColor clMaroon = 0x000080;
constexpr TColor clGreen = 0x008000;
constexpr TColor clOlive = 0x008080;
constexpr TColor clNavy = 0x800000;
constexpr TColor clPurple = 0x800080;
constexpr TColor clTeal = 0x808000;
constexpr TColor clGray = 0x808080;
constexpr TColor clSilver = 0xC0C0C0;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clLime = 0x00FF00;
constexpr TColor clYellow = 0x00FFFF;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clFuchsia = 0xFF00FF;
constexpr TColor clAqua = 0xFFFF00;
constexpr TColor clLtGray = 0xC0C0C0;
constexpr TColor clDkGray = 0x808080;
constexpr TColor clWhite = 0xFFFFFF;

// System colour indices, as the classic desktop numbers them.
enum TSysColorIndex : int {
    COLOR_SCROLLBAR = 0, COLOR_BACKGROUND, COLOR_ACTIVECAPTION, COLOR_INACTIVECAPTION,
    COLOR_MENU, COLOR_WINDOW, COLOR_WINDOWFRAME, COLOR_MENUTEXT, COLOR_WINDOWTEXT,
    COLOR_CAPTIONTEXT, COLOR_ACTIVEBORDER, COLOR_INACTIVEBORDER, COLOR_APPWORKSPACE,
    COLOR_HIGHLIGHT, COLOR_HIGHLIGHTTEXT, COLOR_BTNFACE, COLOR_BTNSHADOW, COLOR_GRAYTEXT,
    COLOR_BTNTEXT, COLOR_INACTIVECAPTIONTEXT, COLOR_BTNHIGHLIGHT,
    SysColorCount
};

constexpr TColor SysColor(int index) { return -(index + 1); }

constexpr TColor clScrollBar = SysColor(COLOR_SCROLLBAR);
constexpr TColor clBackground = SysColor(COLOR_BACKGROUND);
constexpr TColor clActiveCaption = SysColor(COLOR_ACTIVECAPTION);      // -3
constexpr TColor clInactiveCaption = SysColor(COLOR_INACTIVECAPTION);
constexpr TColor clMenu = SysColor(COLOR_MENU);
constexpr TColor clWindow = SysColor(COLOR_WINDOW);                    // -6
constexpr TColor clWindowFrame = SysColor(COLOR_WINDOWFRAME);          // -7
constexpr TColor clMenuText = SysColor(COLOR_MENUTEXT);
constexpr TColor clWindowText = SysColor(COLOR_WINDOWTEXT);            // -9
constexpr TColor clCaptionText = SysColor(COLOR_CAPTIONTEXT);
constexpr TColor clActiveBorder = SysColor(COLOR_ACTIVEBORDER);
constexpr TColor clInactiveBorder = SysColor(COLOR_INACTIVEBORDER);
constexpr TColor clAppWorkSpace = SysColor(COLOR_APPWORKSPACE);
constexpr TColor clHighlight = SysColor(COLOR_HIGHLIGHT);
constexpr TColor clHighlightText = SysColor(COLOR_HIGHLIGHTTEXT);
constexpr TColor clBtnFace = SysColor(COLOR_BTNFACE);                  // -16
constexpr TColor clBtnShadow = SysColor(COLOR_BTNSHADOW);              // -17
constexpr TColor clGrayText = SysColor(COLOR_GRAYTEXT);
constexpr TColor clBtnText = SysColor(COLOR_BTNTEXT);
constexpr TColor clInactiveCaptionText = SysColor(COLOR_INACTIVECAPTIONTEXT);
constexpr TColor clBtnHighlight = SysColor(COLOR_BTNHIGHLIGHT);        // -21

// The RGB value of every system colour.
using TColorScheme = std::array<TColor, SysColorCount>;

// The classic grey 3-D scheme.
const TColorScheme& ClassicColorScheme();
// The scheme that ColorToRGB resolves against; classic unless replaced.
const TColorScheme& CurrentColorScheme();
void SetColorScheme(const TColorScheme& scheme);

// A system colour resolved to its RGB value; an RGB colour with its top
// byte cleared. A negative value that names no system colour gives black.
TColor ColorToRGB(TColor color);

// The names of the named and system colours ("clRed", "clBtnFace"), for
// forms that store a colour by name; and the type description of TColor
// properties that uses them.
const TIdentMap& ColorIdents();
const TTypeInfo* TypeInfoColor();

constexpr Byte GetRValue(TColor rgb) { return Byte(rgb & 0xFF); }
constexpr Byte GetGValue(TColor rgb) { return Byte((rgb >> 8) & 0xFF); }
constexpr Byte GetBValue(TColor rgb) { return Byte((rgb >> 16) & 0xFF); }
constexpr TColor RGB(int r, int g, int b) { return TColor((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16)); }

}  // namespace vcl
