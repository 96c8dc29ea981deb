// The parameters a windowed control's window is made with. A class adjusts
// them by overriding TWinControl::CreateParams (a hint window takes the
// border away, for instance); the window tree reads them when it makes the
// window.
#pragma once

#include <string>

#include "vcl/windows/Messages.h"

namespace vcl {

// Window styles.
enum : Longint {
    WS_OVERLAPPED = 0x00000000,
    WS_TABSTOP = 0x00010000,
    WS_MAXIMIZEBOX = 0x00010000,
    WS_GROUP = 0x00020000,
    WS_MINIMIZEBOX = 0x00020000,
    WS_THICKFRAME = 0x00040000,
    WS_SYSMENU = 0x00080000,
    WS_DLGFRAME = 0x00400000,
    WS_BORDER = 0x00800000,
    WS_CAPTION = 0x00C00000,
    WS_MAXIMIZE = 0x01000000,
    WS_CLIPCHILDREN = 0x02000000,
    WS_CLIPSIBLINGS = 0x04000000,
    WS_DISABLED = 0x08000000,
    WS_VISIBLE = 0x10000000,
    WS_MINIMIZE = 0x20000000,
    WS_CHILD = 0x40000000,
    WS_POPUP = static_cast<Longint>(0x80000000u),
};

// Extended window styles.
enum : Longint { WS_EX_DLGMODALFRAME = 0x0001, WS_EX_TOPMOST = 0x0008, WS_EX_TRANSPARENT = 0x0020 };

// Window class styles.
enum : Cardinal {
    CS_VREDRAW = 0x0001, CS_HREDRAW = 0x0002, CS_DBLCLKS = 0x0008, CS_OWNDC = 0x0020,
    CS_CLASSDC = 0x0040, CS_PARENTDC = 0x0080, CS_SAVEBITS = 0x0800,
};

struct TWndClass {
    Cardinal style = 0;
    std::string lpszClassName;
};

struct TCreateParams {
    std::string Caption;
    Longint Style = 0;
    Longint ExStyle = 0;
    int X = 0, Y = 0, Width = 0, Height = 0;
    HWND WndParent = 0;
    TWndClass WindowClass;
    std::string WinClassName;
};

}  // namespace vcl
