// The value types shared by every control: alignment, control style and
// state, cursors, captions and drag modes.
#pragma once

#include <cstdint>
#include <string>

#include "vcl/classes/Events.h"
#include "vcl/classes/Set.h"
#include "vcl/classes/TypeInfo.h"
#include "vcl/system/Types.h"

namespace vcl {

// TMouseButton, TShiftState, TDragState and the mouse, key and drag event
// types come with the events of vcl/classes.

enum TAlign : std::uint8_t { alNone, alTop, alBottom, alLeft, alRight, alClient };
VCL_ENUM(TAlign, alNone, alTop, alBottom, alLeft, alRight, alClient)

// How a line of text sits in its control: at the left, at the right or
// in the middle.
enum TAlignment : std::uint8_t { taLeftJustify, taRightJustify, taCenter };
VCL_ENUM(TAlignment, taLeftJustify, taRightJustify, taCenter)

// What a control does and takes part in; fixed by its class.
enum TControlStyleFlag : std::uint8_t {
    csAcceptsControls,    // may be the parent of other controls in a form designer
    csCaptureMouse,       // a left press captures the mouse until the left release
    csDesignInteractive,
    csClickEvents,        // a press and release on the control make a click
    csFramed,
    csSetCaption,         // takes its name as its text when named in a form designer
    csOpaque,             // covers its whole rectangle: no background erase under it
    csDoubleClicks,       // a double click is reported as such (else as a press)
    csFixedWidth,
    csFixedHeight,
    csNoDesignVisible,
    csReplicatable,
    csNoStdEvents,        // mouse messages do not raise OnMouseDown/Move/Up
};
using TControlStyle = TSet<TControlStyleFlag>;

// What a control is doing right now.
enum TControlStateFlag : std::uint8_t {
    csLButtonDown,  // a left press on it has not been released yet
    csClicked,      // a left press on a csClickEvents control awaits its release
    csPalette,
    csReadingState,
    csAlignmentNeeded,
    csFocusing,
    csCreating,
};
using TControlState = TSet<TControlStateFlag>;

using TCursor = Integer;
constexpr TCursor crDefault = 0;
constexpr TCursor crNone = -1;
constexpr TCursor crArrow = -2;
constexpr TCursor crCross = -3;
constexpr TCursor crIBeam = -4;
constexpr TCursor crSize = -5;
constexpr TCursor crSizeNESW = -6;
constexpr TCursor crSizeNS = -7;
constexpr TCursor crSizeNWSE = -8;
constexpr TCursor crSizeWE = -9;
constexpr TCursor crUpArrow = -10;
constexpr TCursor crHourGlass = -11;
constexpr TCursor crDrag = -12;
constexpr TCursor crNoDrop = -13;

// Control text is UTF-8 of at most MaxCaptionLength characters (code
// points, a malformed byte counting as one); a longer text is cut at a
// character boundary, never inside one.
constexpr std::size_t MaxCaptionLength = 255;
using TCaption = std::string;
const TTypeInfo* TypeInfoCaption();
const TTypeInfo* TypeInfoCursor();

// A form's border; TBorderStyle is its first two values, for controls
// that draw a frame of their own or none.
enum TFormBorderStyle : std::uint8_t { bsNone, bsSingle, bsSizeable, bsDialog };
VCL_ENUM(TFormBorderStyle, bsNone, bsSingle, bsSizeable, bsDialog)
using TBorderStyle = TFormBorderStyle;
// The type of a TBorderStyle property: bsNone or bsSingle.
const TTypeInfo* TypeInfoBorderStyle();

enum TDragMode : std::uint8_t { dmManual, dmAutomatic };
VCL_ENUM(TDragMode, dmManual, dmAutomatic)

// The shift state a mouse message carries in its MK_* flags, and back.
TShiftState KeysToShiftState(std::uintptr_t keys);
std::uintptr_t ShiftStateToKeys(TShiftState shift);
// The shift state a key message carries in its LParam (see Messages.h).
TShiftState KeyDataToShiftState(std::intptr_t keyData);

}  // namespace vcl
