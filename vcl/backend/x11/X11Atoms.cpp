/*
 * Resolves the names through a table that pairs each with the address of its member, so one
 * batched request fills the whole struct.
 */
#include "vcl/backend/x11/X11Atoms.h"

#include <X11/Xlib.h>

#include <iterator>

namespace vcl {

// Until this runs each member is 0, X's None; the backend's constructor calls it before making the
// clipboard or a window.
void TX11Atoms::Intern(Display* display) {
    struct TName {
        const char* Name;
        unsigned long* Atom;
    };
    // A member added to the header needs a row here too, or it stays 0.
    const TName names[] = {
        {"WM_PROTOCOLS", &WM_PROTOCOLS}, {"WM_DELETE_WINDOW", &WM_DELETE_WINDOW}, {"WM_STATE", &WM_STATE},
        {"WM_CHANGE_STATE", &WM_CHANGE_STATE}, {"_NET_WM_PING", &_NET_WM_PING}, {"_NET_WM_NAME", &_NET_WM_NAME},
        {"_NET_WM_ICON_NAME", &_NET_WM_ICON_NAME}, {"_NET_WM_ICON", &_NET_WM_ICON}, {"_NET_WM_PID", &_NET_WM_PID},
        {"_NET_WM_STATE", &_NET_WM_STATE}, {"_NET_WM_STATE_ABOVE", &_NET_WM_STATE_ABOVE},
        {"_NET_WM_STATE_HIDDEN", &_NET_WM_STATE_HIDDEN}, {"_NET_WM_STATE_SKIP_TASKBAR", &_NET_WM_STATE_SKIP_TASKBAR},
        {"_NET_WM_WINDOW_TYPE", &_NET_WM_WINDOW_TYPE}, {"_NET_WM_WINDOW_TYPE_NORMAL", &_NET_WM_WINDOW_TYPE_NORMAL},
        {"_NET_WM_WINDOW_TYPE_TOOLTIP", &_NET_WM_WINDOW_TYPE_TOOLTIP}, {"_NET_ACTIVE_WINDOW", &_NET_ACTIVE_WINDOW},
        {"_NET_SUPPORTING_WM_CHECK", &_NET_SUPPORTING_WM_CHECK}, {"_MOTIF_WM_HINTS", &_MOTIF_WM_HINTS},
        {"UTF8_STRING", &UTF8_STRING}, {"CLIPBOARD", &CLIPBOARD}, {"TARGETS", &TARGETS}, {"TEXT", &TEXT},
        {"VCL_SELECTION", &VCL_SELECTION}, {"_NET_WORKAREA", &_NET_WORKAREA},
        {"_NET_CURRENT_DESKTOP", &_NET_CURRENT_DESKTOP},
    };
    constexpr int count = int(std::size(names));
    char* list[count];
    Atom atoms[count];
    for (int i = 0; i < count; ++i) list[i] = const_cast<char*>(names[i].Name);
    // False makes the server create names it lacks, so an atom is valid even where no window
    // manager uses it.
    XInternAtoms(display, list, count, False, atoms);
    // Answers come in table order: atoms[1] goes to WM_DELETE_WINDOW.
    for (int i = 0; i < count; ++i) *names[i].Atom = atoms[i];
}

}  // namespace vcl
