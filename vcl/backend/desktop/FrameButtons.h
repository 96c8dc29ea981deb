// Which frame buttons a desktop window offers (minimise, maximise) and
// whether its frame resizes it, as the Motif window-manager hints property
// tells X11 window managers. Pure, shared by the backends that open X11
// windows.
#pragma once

namespace vcl {

struct TFrameButtons {
    bool Minimize = true;
    bool Maximize = false;
    bool Resizable = false;
};

// The two words of the hints: allowed functions and shown decorations.
struct TMotifHints {
    unsigned long Functions = 0;
    unsigned long Decorations = 0;
};
TMotifHints MotifHintsFor(const TFrameButtons& buttons);

// The flags word of the property: both of the words above are given.
constexpr unsigned long kMotifHintsFlags = 1 | 2;

}  // namespace vcl
