/*
 * Trades text with other programs through the CLIPBOARD selection, with one hidden window acting
 * as both owner and requestor. Setting text only stores it and claims the selection; the bytes
 * travel later, when a request reaches HandleEvent, so the event loop has to keep passing events
 * in. Getting text uses the stored copy while the program is the owner, and otherwise has the
 * owner write into a property of the window and waits for its notice. FOwner links the two
 * directions: SetText sets it and a SelectionClear drops it.
 */
#include "vcl/backend/x11/X11Clipboard.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <poll.h>

#include <chrono>

#include "vcl/system/Utf8.h"

namespace vcl {

namespace {

// How long a paste waits for the owner to answer.
constexpr auto kAnswerTimeout = std::chrono::milliseconds(1000);

}  // namespace

TX11Clipboard::TX11Clipboard(Display* display, const TX11Atoms& atoms) : FDisplay(display), FAtoms(atoms) {
    XSetWindowAttributes a{};
    a.event_mask = PropertyChangeMask;
    // An InputOnly window has no pixels and takes depth 0, yet it can hold properties and own a
    // selection.
    FWindow = XCreateWindow(FDisplay, DefaultRootWindow(FDisplay), -10, -10, 1, 1, 0, 0, InputOnly, CopyFromParent,
                            CWEventMask, &a);
}

// The display must still be open here, so the clipboard has to go before the connection is closed.
TX11Clipboard::~TX11Clipboard() { XDestroyWindow(FDisplay, FWindow); }

// The flag spares a round trip when we never owned it; the server is asked as well because a
// SelectionClear may still be unread in the queue.
bool TX11Clipboard::Owned() const { return FOwner && XGetSelectionOwner(FDisplay, FAtoms.CLIPBOARD) == FWindow; }

bool TX11Clipboard::SetText(const std::string& utf8) {
    FText = utf8;
    XSetSelectionOwner(FDisplay, FAtoms.CLIPBOARD, FWindow, CurrentTime);
    // Claiming the selection brings no reply, so asking back is how success is known.
    FOwner = XGetSelectionOwner(FDisplay, FAtoms.CLIPBOARD) == FWindow;
    return FOwner;
}

bool TX11Clipboard::HandleEvent(XEvent& e) {
    // This field overlays the owner in a request or clear and the requestor in a notify, so one
    // test covers them all.
    if (e.xany.window != FWindow) return false;
    if (e.type == SelectionClear) {
        if (e.xselectionclear.selection == FAtoms.CLIPBOARD) FOwner = false;
        return true;
    }
    // Notices that arrive after Convert gave up end here, swallowed as ours.
    if (e.type != SelectionRequest) return e.type == SelectionNotify || e.type == PropertyNotify;
    const XSelectionRequestEvent& r = e.xselectionrequest;
    XEvent reply{};
    reply.xselection.type = SelectionNotify;
    reply.xselection.requestor = r.requestor;
    reply.xselection.selection = r.selection;
    reply.xselection.target = r.target;
    reply.xselection.time = r.time;
    // Old clients name no property: the target's name is the one to use.
    const Atom property = r.property != None ? r.property : r.target;
    reply.xselection.property = None;  // refused unless answered below
    if (r.selection == FAtoms.CLIPBOARD && FOwner) {
        // The maximum counts 4-byte units: 65535 gives 262140 bytes, less 64 for the request's
        // header, so 262076.
        const long limit = XMaxRequestSize(FDisplay) * 4 - 64;  // one request, no incremental transfer
        if (r.target == FAtoms.TARGETS) {
            const Atom targets[] = {FAtoms.TARGETS, FAtoms.UTF8_STRING, FAtoms.TEXT, XA_STRING};
            XChangeProperty(FDisplay, r.requestor, property, XA_ATOM, 32, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(targets), 4);
            reply.xselection.property = property;
        } else if (r.target == FAtoms.UTF8_STRING || r.target == FAtoms.TEXT || r.target == XA_STRING) {
            const bool latin1 = r.target == XA_STRING;
            const std::string data = latin1 ? Utf8ToLatin1(FText) : FText;
            if (long(data.size()) <= limit) {
                // A TEXT request leaves the encoding to the owner, so it gets UTF-8 labelled as
                // such.
                XChangeProperty(FDisplay, r.requestor, property, latin1 ? XA_STRING : FAtoms.UTF8_STRING, 8,
                                PropModeReplace, reinterpret_cast<const unsigned char*>(data.data()),
                                int(data.size()));
                reply.xselection.property = property;
            }
        }
    }
    // Sent after the property is written, so the requestor finds the data when the notice arrives.
    XSendEvent(FDisplay, r.requestor, False, NoEventMask, &reply);
    XFlush(FDisplay);
    return true;
}

bool TX11Clipboard::Convert(unsigned long target, std::string& out) {
    // Clears what an earlier answer may have left, so old text is not read as new.
    XDeleteProperty(FDisplay, FWindow, FAtoms.VCL_SELECTION);
    XConvertSelection(FDisplay, FAtoms.CLIPBOARD, target, FAtoms.VCL_SELECTION, FWindow, CurrentTime);
    XFlush(FDisplay);
    // Only the answer is taken from the queue; every other event stays
    // there, in order, for the loop.
    auto isAnswer = [](Display*, XEvent* ev, XPointer arg) -> Bool {
        return ev->type == SelectionNotify && ev->xselection.requestor == *reinterpret_cast<Window*>(arg) ? True : False;
    };
    const auto deadline = std::chrono::steady_clock::now() + kAnswerTimeout;
    XEvent answer;
    for (;;) {
        if (XCheckIfEvent(FDisplay, &answer, isAnswer, reinterpret_cast<XPointer>(&FWindow))) break;
        // Recomputed on each pass, because unrelated events also end the poll: after 300 ms of
        // them, 700 ms are left.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return false;  // no owner answered
        pollfd fd{ConnectionNumber(FDisplay), POLLIN, 0};
        poll(&fd, 1, int(left.count()));
        XEventsQueued(FDisplay, QueuedAfterReading);
    }
    if (answer.xselection.property == None) return false;  // the owner has no text of this kind
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const int status = XGetWindowProperty(FDisplay, FWindow, FAtoms.VCL_SELECTION, 0, 0x7FFFFFF, True,
                                          AnyPropertyType, &type, &format, &count, &after, &data);
    // Other types, such as the announcement of an incremental transfer, count as no text.
    const bool ok = status == Success && format == 8 && (type == FAtoms.UTF8_STRING || type == XA_STRING);
    if (ok) out.assign(reinterpret_cast<const char*>(data), count);
    if (ok && type == XA_STRING) out = Latin1ToUtf8(out);
    if (data) XFree(data);
    return ok;
}

bool TX11Clipboard::GetText(std::string& utf8) {
    if (Owned()) {
        utf8 = FText;
        return true;
    }
    if (XGetSelectionOwner(FDisplay, FAtoms.CLIPBOARD) == None) return false;
    std::string got;
    // Latin-1 is the second choice; a silent owner can cost the full wait twice.
    if (!Convert(FAtoms.UTF8_STRING, got) && !Convert(XA_STRING, got)) return false;
    utf8 = std::move(got);
    return true;
}

}  // namespace vcl
