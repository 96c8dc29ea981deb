#include "vcl/backend/desktop/FrameButtons.h"

namespace vcl {

namespace {

// The Motif property's bits, as window managers define them.
constexpr unsigned long kFuncResize = 2, kFuncMove = 4, kFuncMinimize = 8, kFuncMaximize = 16, kFuncClose = 32;
constexpr unsigned long kDecorBorder = 2, kDecorResizeH = 4, kDecorTitle = 8, kDecorMenu = 16, kDecorMinimize = 32,
                        kDecorMaximize = 64;

}  // namespace

TMotifHints MotifHintsFor(const TFrameButtons& b) {
    TMotifHints h;
    h.Functions = kFuncMove | kFuncClose;
    h.Decorations = kDecorBorder | kDecorTitle | kDecorMenu;
    if (b.Minimize) {
        h.Functions |= kFuncMinimize;
        h.Decorations |= kDecorMinimize;
    }
    // A window of fixed size has nothing to maximise to.
    if (b.Maximize && b.Resizable) {
        h.Functions |= kFuncMaximize;
        h.Decorations |= kDecorMaximize;
    }
    if (b.Resizable) {
        h.Functions |= kFuncResize;
        h.Decorations |= kDecorResizeH;
    }
    return h;
}

}  // namespace vcl
