/*
 * Finds one shift per axis and applies it to both opposite edges, so the window's size stays the
 * same.
 */
#include "vcl/forms/FormPlacement.h"

namespace vcl {

TRect KeepOnWorkArea(const TRect& Window, const TRect& WorkArea) {
    if (WorkArea.IsEmpty()) return Window;
    int dx = 0, dy = 0;
    if (Window.Right > WorkArea.Right) dx = WorkArea.Right - Window.Right;
    if (Window.Bottom > WorkArea.Bottom) dy = WorkArea.Bottom - Window.Bottom;
    // Tested last so that left and top win: area 0..100, window 50..200 gives dx -100, then -50,
    // ending at 0..150.
    if (Window.Left + dx < WorkArea.Left) dx = WorkArea.Left - Window.Left;
    if (Window.Top + dy < WorkArea.Top) dy = WorkArea.Top - Window.Top;
    return TRect(Window.Left + dx, Window.Top + dy, Window.Right + dx, Window.Bottom + dy);
}

}  // namespace vcl
