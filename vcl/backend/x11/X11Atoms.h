// The X atoms the backend names: window-manager protocols and properties,
// and the clipboard's selection targets, interned in one round trip.
#pragma once

struct _XDisplay;

namespace vcl {

struct TX11Atoms {
    unsigned long WM_PROTOCOLS = 0, WM_DELETE_WINDOW = 0, WM_STATE = 0, WM_CHANGE_STATE = 0;
    unsigned long _NET_WM_PING = 0, _NET_WM_NAME = 0, _NET_WM_ICON_NAME = 0, _NET_WM_ICON = 0, _NET_WM_PID = 0;
    unsigned long _NET_WM_STATE = 0, _NET_WM_STATE_ABOVE = 0, _NET_WM_STATE_HIDDEN = 0;
    unsigned long _NET_WM_STATE_SKIP_TASKBAR = 0, _NET_WM_WINDOW_TYPE = 0, _NET_WM_WINDOW_TYPE_NORMAL = 0;
    unsigned long _NET_WM_WINDOW_TYPE_TOOLTIP = 0, _NET_ACTIVE_WINDOW = 0, _NET_SUPPORTING_WM_CHECK = 0;
    unsigned long _MOTIF_WM_HINTS = 0, UTF8_STRING = 0, CLIPBOARD = 0, TARGETS = 0, TEXT = 0;
    unsigned long VCL_SELECTION = 0, _NET_WORKAREA = 0, _NET_CURRENT_DESKTOP = 0;

    void Intern(_XDisplay* display);
};

}  // namespace vcl
