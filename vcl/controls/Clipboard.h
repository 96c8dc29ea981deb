// TClipboard: the desktop's clipboard, for text. It hands UTF-8 text to
// the backend's clipboard (the system's on a desktop, a private one on the
// virtual screen) and takes it back. A desktop without a clipboard is no
// error: putting text reports false and reading finds none.
#pragma once

#include <string>

namespace vcl {

class TClipboard {
public:
    // Puts Text on the clipboard; false when no clipboard took it.
    bool SetAsText(const std::string& Text);
    // The clipboard's text; false, with Text untouched, when there is no
    // clipboard or no text on it.
    bool GetText(std::string& Text);
    // The clipboard's text, empty when there is none.
    std::string AsText();
};

// The program's clipboard.
TClipboard& Clipboard();

}  // namespace vcl
