// Messages: the record every window and control handles, the message
// numbers of the window system (WM_*) and of the class library's own
// notifications (CM_*), and the small packing helpers for their parameters.
//
// A control handles a message by overriding Dispatch with a switch that
// calls its handler and leaves every other message to the inherited one:
//
//     void TMyGadget::Dispatch(TMessage& Message) {
//         switch (Message.Msg) {
//         case CM_TEXTCHANGED: CMTextChanged(Message); return;
//         }
//         TGraphicControl::Dispatch(Message);
//     }
//     void TMyGadget::CMTextChanged(TMessage& Message) {
//         TGraphicControl::Dispatch(Message);  // the inherited handling
//         Repaint();
//     }
#pragma once

#include <cstdint>

#include "vcl/backend/VirtualKeys.h"
#include "vcl/system/Rect.h"
#include "vcl/system/Types.h"

namespace vcl {

using UINT = Cardinal;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;
// A window handle: an entry of the window tree's handle table, 0 for none.
// A stale handle names no window, so calls with it do nothing.
using HWND = Cardinal;

// What a window procedure receives and answers.
struct TMessage {
    UINT Msg = 0;
    WPARAM WParam = 0;
    LPARAM LParam = 0;
    LRESULT Result = 0;

    Word WParamLo() const { return Word(WParam & 0xFFFF); }
    Word WParamHi() const { return Word((WParam >> 16) & 0xFFFF); }
    Word LParamLo() const { return Word(LParam & 0xFFFF); }
    Word LParamHi() const { return Word((LParam >> 16) & 0xFFFF); }
};

// A message as the queue holds it: what GetMessage/PeekMessage retrieve and
// what message hooks and Application.OnMessage see.
struct TMsg {
    HWND hwnd = 0;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    Longint time = 0;  // milliseconds on the loop's clock
    TPoint pt;         // cursor position in screen coordinates
};

// Mouse messages carry the point as two signed 16-bit halves of LParam.
constexpr LPARAM MakeLParam(int lo, int hi) {
    return LPARAM(std::int32_t(std::uint32_t(Word(lo)) | (std::uint32_t(Word(hi)) << 16)));
}
constexpr TPoint LParamToPoint(LPARAM l) {
    return TPoint(Integer(Word(std::uint32_t(l) & 0xFFFF)), Integer(Word((std::uint32_t(l) >> 16) & 0xFFFF)));
}
constexpr LPARAM PointToLParam(TPoint p) { return MakeLParam(p.X, p.Y); }

// Key messages carry the shift state (ssShift, ssAlt, ssCtrl as bits 0-2)
// in bits 16-23 of LParam, where the platform keeps the scan code.
constexpr LPARAM ShiftBitsToKeyData(unsigned bits) { return LPARAM((bits & 0xFFu) << 16); }
constexpr unsigned KeyDataToShiftBits(LPARAM l) { return unsigned((std::uint32_t(l) >> 16) & 0xFFu); }

// Window messages.
enum : UINT {
    WM_NULL = 0x0000,
    WM_CREATE = 0x0001,
    WM_DESTROY = 0x0002,
    WM_MOVE = 0x0003,
    WM_SIZE = 0x0005,
    WM_ACTIVATE = 0x0006,
    WM_SETFOCUS = 0x0007,
    WM_KILLFOCUS = 0x0008,
    WM_ENABLE = 0x000A,
    WM_SETTEXT = 0x000C,      // LParam: const char*, the new text
    WM_GETTEXT = 0x000D,
    WM_GETTEXTLENGTH = 0x000E,
    WM_PAINT = 0x000F,        // WParam: a device context to paint on, or 0
    WM_CLOSE = 0x0010,
    WM_QUIT = 0x0012,
    WM_ERASEBKGND = 0x0014,   // WParam: the device context; Result != 0: erased
    WM_SHOWWINDOW = 0x0018,   // WParam: nonzero when shown, 0 when hidden
    WM_ACTIVATEAPP = 0x001C,  // WParam: nonzero when the program is activated
    WM_CANCELMODE = 0x001F,
    WM_SETCURSOR = 0x0020,
    WM_MOUSEACTIVATE = 0x0021,
    WM_WINDOWPOSCHANGED = 0x0047,
    WM_HELP = 0x0053,
    WM_NCHITTEST = 0x0084,
    WM_NCPAINT = 0x0085,
    WM_NCMOUSEMOVE = 0x00A0,
    WM_NCLBUTTONDOWN = 0x00A1,
    WM_NCLBUTTONUP = 0x00A2,
    WM_NCLBUTTONDBLCLK = 0x00A3,
    WM_NCRBUTTONDOWN = 0x00A4,
    WM_NCRBUTTONUP = 0x00A5,
    WM_NCRBUTTONDBLCLK = 0x00A6,
    WM_NCMBUTTONDOWN = 0x00A7,
    WM_NCMBUTTONUP = 0x00A8,
    WM_NCMBUTTONDBLCLK = 0x00A9,
    WM_KEYDOWN = 0x0100,      // WParam: virtual-key code
    WM_KEYUP = 0x0101,
    WM_CHAR = 0x0102,         // WParam: the character's Unicode code point
    WM_SYSKEYDOWN = 0x0104,
    WM_SYSKEYUP = 0x0105,
    WM_SYSCHAR = 0x0106,
    WM_SYSCOMMAND = 0x0112,   // WParam: SC_*
    WM_TIMER = 0x0113,        // WParam: the timer's id
    WM_MOUSEFIRST = 0x0200,
    WM_MOUSEMOVE = 0x0200,    // WParam: MK_* keys; LParam: client point
    WM_LBUTTONDOWN = 0x0201,
    WM_LBUTTONUP = 0x0202,
    WM_LBUTTONDBLCLK = 0x0203,
    WM_RBUTTONDOWN = 0x0204,
    WM_RBUTTONUP = 0x0205,
    WM_RBUTTONDBLCLK = 0x0206,
    WM_MBUTTONDOWN = 0x0207,
    WM_MBUTTONUP = 0x0208,
    WM_MBUTTONDBLCLK = 0x0209,
    WM_MOUSELAST = 0x0209,
    WM_MOUSELEAVE = 0x02A3,   // the pointer left every window of the program
    WM_USER = 0x0400,
};

// Key and button flags of a mouse message's WParam.
enum : WPARAM {
    MK_LBUTTON = 0x0001, MK_RBUTTON = 0x0002, MK_SHIFT = 0x0004,
    MK_CONTROL = 0x0008, MK_MBUTTON = 0x0010,
};

// System commands (WM_SYSCOMMAND).
enum : WPARAM { SC_MINIMIZE = 0xF020, SC_MAXIMIZE = 0xF030, SC_CLOSE = 0xF060, SC_RESTORE = 0xF120 };

// Non-client hit-test codes, the WParam of the non-client mouse messages.
enum : WPARAM { HTNOWHERE = 0, HTCLIENT = 1, HTCAPTION = 2, HTSYSMENU = 3, HTMINBUTTON = 8,
                HTBORDER = 18, HTCLOSE = 20 };

// Notifications of the class library, sent to controls (never posted).
enum : UINT {
    CM_BASE = 0x0F00,
    CM_ACTIVATE = CM_BASE + 0,
    CM_DEACTIVATE = CM_BASE + 1,
    CM_GOTFOCUS = CM_BASE + 2,
    CM_LOSTFOCUS = CM_BASE + 3,
    CM_CANCELMODE = CM_BASE + 4,
    CM_DIALOGKEY = CM_BASE + 5,       // WParam: key; Result != 0: the form used it
    CM_DIALOGCHAR = CM_BASE + 6,      // WParam: accelerator character (lower case); Result != 0: used
    CM_FOCUSCHANGED = CM_BASE + 7,
    CM_PARENTFONTCHANGED = CM_BASE + 8,
    CM_PARENTCOLORCHANGED = CM_BASE + 9,
    CM_HITTEST = CM_BASE + 10,        // LParam: client point; Result != 0: hit
    CM_VISIBLECHANGED = CM_BASE + 11,
    CM_ENABLEDCHANGED = CM_BASE + 12,  // 0x0F0C
    CM_COLORCHANGED = CM_BASE + 13,
    CM_FONTCHANGED = CM_BASE + 14,
    CM_CURSORCHANGED = CM_BASE + 15,
    CM_CTL3DCHANGED = CM_BASE + 16,
    CM_PARENTCTL3DCHANGED = CM_BASE + 17,
    CM_TEXTCHANGED = CM_BASE + 18,     // 0x0F12
    CM_MOUSEENTER = CM_BASE + 19,
    CM_MOUSELEAVE = CM_BASE + 20,
    CM_MENUCHANGED = CM_BASE + 21,
    CM_APPKEYDOWN = CM_BASE + 22,
    CM_APPSYSCOMMAND = CM_BASE + 23,
    CM_BUTTONPRESSED = CM_BASE + 24,
    CM_SHOWINGCHANGED = CM_BASE + 25,
    CM_ENTER = CM_BASE + 26,
    CM_EXIT = CM_BASE + 27,
    CM_DESIGNHITTEST = CM_BASE + 28,
    CM_ICONCHANGED = CM_BASE + 29,
    CM_WANTSPECIALKEY = CM_BASE + 30,  // WParam: key; Result != 0: the control wants it
    CM_INVOKEHELP = CM_BASE + 31,
    CM_WINDOWHOOK = CM_BASE + 32,
    CM_RELEASE = CM_BASE + 33,
    CM_SHOWHINTCHANGED = CM_BASE + 34,
    CM_PARENTSHOWHINTCHANGED = CM_BASE + 35,
    CM_SYSCOLORCHANGE = CM_BASE + 36,
    CM_TABSTOPCHANGED = CM_BASE + 40,
    CM_HINTSHOW = CM_BASE + 48,        // LParam: THintInfo*
};

}  // namespace vcl
