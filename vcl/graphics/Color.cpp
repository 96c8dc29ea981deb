/*
 * Turns stored colour values into plain RGB and gives them names for forms. Two tables of system
 * colours start out equal: a constant one, and a writable one that SetColorScheme overwrites and
 * ColorToRGB reads. The name map is built on first use and its address goes into the type
 * description for TColor properties.
 */
#include "vcl/graphics/Color.h"

namespace vcl {

namespace {

// Built at compile time, so the scheme is in place before any other
// file's start-up code resolves a colour.
constexpr TColorScheme MakeClassic() {
    // Zero-filled first, so an index added to the enum but not set here would be black.
    TColorScheme s{};
    s[COLOR_SCROLLBAR] = RGB(192, 192, 192);
    s[COLOR_BACKGROUND] = RGB(0, 128, 128);
    s[COLOR_ACTIVECAPTION] = RGB(0, 0, 128);
    s[COLOR_INACTIVECAPTION] = RGB(128, 128, 128);
    s[COLOR_MENU] = RGB(192, 192, 192);
    s[COLOR_WINDOW] = RGB(255, 255, 255);
    s[COLOR_WINDOWFRAME] = RGB(0, 0, 0);
    s[COLOR_MENUTEXT] = RGB(0, 0, 0);
    s[COLOR_WINDOWTEXT] = RGB(0, 0, 0);
    s[COLOR_CAPTIONTEXT] = RGB(255, 255, 255);
    s[COLOR_ACTIVEBORDER] = RGB(192, 192, 192);
    s[COLOR_INACTIVEBORDER] = RGB(192, 192, 192);
    s[COLOR_APPWORKSPACE] = RGB(128, 128, 128);
    s[COLOR_HIGHLIGHT] = RGB(0, 0, 128);
    s[COLOR_HIGHLIGHTTEXT] = RGB(255, 255, 255);
    s[COLOR_BTNFACE] = RGB(192, 192, 192);
    s[COLOR_BTNSHADOW] = RGB(128, 128, 128);
    s[COLOR_GRAYTEXT] = RGB(128, 128, 128);
    s[COLOR_BTNTEXT] = RGB(0, 0, 0);
    s[COLOR_INACTIVECAPTIONTEXT] = RGB(192, 192, 192);
    s[COLOR_BTNHIGHLIGHT] = RGB(255, 255, 255);
    return s;
}

constexpr TColorScheme classic = MakeClassic();
// constinit demands a compile-time start value but, unlike constexpr, leaves the table writable.
constinit TColorScheme current = MakeClassic();

}  // namespace

const TColorScheme& ClassicColorScheme() { return classic; }
const TColorScheme& CurrentColorScheme() { return current; }
// Copies the whole table in place, so a reference from CurrentColorScheme sees the new values at
// once.
void SetColorScheme(const TColorScheme& scheme) { current = scheme; }

TColor ColorToRGB(TColor color) {
    if (color >= 0) return color & 0x00FFFFFF;
    // Undoes SysColor: clBtnFace is -16, giving index 15, which is COLOR_BTNFACE.
    long index = -long(color) - 1;
    // With 21 system colours, -22 gives index 21 and stops here, before it can read past the
    // table.
    if (index >= SysColorCount) return clBlack;
    // The entry is returned without being resolved again, so a scheme must hold RGB values, not
    // system colours.
    return current[index];
}

}  // namespace vcl

#include <cstdint>

#include "vcl/classes/TypeInfo.h"

namespace vcl {

// Entry order matters: clSilver and clLtGray are both 0xC0C0C0, clGray and clDkGray both 0x808080,
// so the preferred name has to stand first.
const TIdentMap& ColorIdents() {
    // A value with two names is written with the first.
    static const TIdentMap idents{
        {clBlack, "clBlack"},
        {clMaroon, "clMaroon"},
        {clGreen, "clGreen"},
        {clOlive, "clOlive"},
        {clNavy, "clNavy"},
        {clPurple, "clPurple"},
        {clTeal, "clTeal"},
        {clGray, "clGray"},
        {clSilver, "clSilver"},
        {clRed, "clRed"},
        {clLime, "clLime"},
        {clYellow, "clYellow"},
        {clBlue, "clBlue"},
        {clFuchsia, "clFuchsia"},
        {clAqua, "clAqua"},
        {clLtGray, "clLtGray"},
        {clDkGray, "clDkGray"},
        {clWhite, "clWhite"},
        {clScrollBar, "clScrollBar"},
        {clBackground, "clBackground"},
        {clActiveCaption, "clActiveCaption"},
        {clInactiveCaption, "clInactiveCaption"},
        {clMenu, "clMenu"},
        {clWindow, "clWindow"},
        {clWindowFrame, "clWindowFrame"},
        {clMenuText, "clMenuText"},
        {clWindowText, "clWindowText"},
        {clCaptionText, "clCaptionText"},
        {clActiveBorder, "clActiveBorder"},
        {clInactiveBorder, "clInactiveBorder"},
        {clAppWorkSpace, "clAppWorkSpace"},
        {clHighlight, "clHighlight"},
        {clHighlightText, "clHighlightText"},
        {clBtnFace, "clBtnFace"},
        {clBtnShadow, "clBtnShadow"},
        {clGrayText, "clGrayText"},
        {clBtnText, "clBtnText"},
        {clInactiveCaptionText, "clInactiveCaptionText"},
        {clBtnHighlight, "clBtnHighlight"},
    };
    return idents;
}

// The static keeps ownership, so callers must not delete the result. The range takes in negative
// numbers because system colours are negative.
const TTypeInfo* TypeInfoColor() {
    static const auto info = TTypeInfo::Integer("TColor", INT32_MIN, INT32_MAX, &ColorIdents());
    return info.get();
}

}  // namespace vcl
