// The desktop's clipboard on X11: the CLIPBOARD selection. Setting text
// makes the program its owner and it answers other programs' requests for
// it as UTF-8 or Latin-1 text; getting text asks the owner and waits a
// moment for the answer, leaving every other event queued for the loop.
#pragma once

#include <string>

#include "vcl/backend/x11/X11Atoms.h"

struct _XDisplay;
union _XEvent;

namespace vcl {

class TX11Clipboard {
public:
    TX11Clipboard(_XDisplay* display, const TX11Atoms& atoms);
    ~TX11Clipboard();
    TX11Clipboard(const TX11Clipboard&) = delete;
    TX11Clipboard& operator=(const TX11Clipboard&) = delete;

    bool SetText(const std::string& utf8);
    bool GetText(std::string& utf8);
    // Answers a request or a loss of ownership; false for events that are
    // not the clipboard's.
    bool HandleEvent(_XEvent& event);

private:
    bool Owned() const;
    bool Convert(unsigned long target, std::string& out);

    _XDisplay* FDisplay;
    const TX11Atoms& FAtoms;
    unsigned long FWindow = 0;  // an unmapped window that owns and receives selections
    std::string FText;
    bool FOwner = false;
};

}  // namespace vcl
