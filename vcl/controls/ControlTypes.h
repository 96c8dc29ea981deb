// The value types shared by every control: shift state, mouse buttons,
// alignment, control style and state, cursors, drag states, and the event
// types of mouse, key and drag handlers.
#pragma once

#include <cstdint>
#include <string>

#include "vcl/classes/Events.h"
#include "vcl/classes/Set.h"
#include "vcl/system/Types.h"

namespace vcl {

class TObject;

// The order matches the window system's shift bits (ssShift = 1, ssAlt = 2, ...).
enum TShiftStateFlag : std::uint8_t { ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble };
using TShiftState = TSet<TShiftStateFlag>;

enum TMouseButton : std::uint8_t { mbLeft, mbRight, mbMiddle };

enum TAlign : std::uint8_t { alNone, alTop, alBottom, alLeft, alRight, alClient };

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

using TCaption = std::string;  // at most 255 single-byte characters; longer texts are cut

enum TDragMode : std::uint8_t { dmManual, dmAutomatic };
enum TDragState : std::uint8_t { dsDragEnter, dsDragLeave, dsDragMove };

using TMouseEvent = TEvent<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;
using TMouseMoveEvent = TEvent<void(TObject* Sender, TShiftState Shift, int X, int Y)>;
using TKeyEvent = TEvent<void(TObject* Sender, Word& Key, TShiftState Shift)>;
using TKeyPressEvent = TEvent<void(TObject* Sender, char& Key)>;
using TDragOverEvent = TEvent<void(TObject* Sender, TObject* Source, int X, int Y, TDragState State, bool& Accept)>;
using TDragDropEvent = TEvent<void(TObject* Sender, TObject* Source, int X, int Y)>;
using TEndDragEvent = TEvent<void(TObject* Sender, TObject* Target, int X, int Y)>;

// The shift state a mouse or key message carries, from its MK_* flags.
TShiftState KeysToShiftState(std::uintptr_t keys);
// The shift state of the keyboard and buttons right now.
TShiftState CurrentShiftState();

}  // namespace vcl
