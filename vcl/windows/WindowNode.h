// The window layer's record of one window, held by the control that owns
// it: the handle, the region waiting for a paint and whether that paint
// erases first, the picture of a top-level window, and whether the window
// is on the screen. The window calls, the painting calls and the message
// loop work on nodes; what they need of the control they ask its
// TWindowOwner.
#pragma once

#include <memory>

#include "vcl/backend/Backend.h"
#include "vcl/graphics/PixelBuffer.h"
#include "vcl/graphics/Region.h"
#include "vcl/windows/Messages.h"
#include "vcl/windows/WindowOwner.h"

namespace vcl {

struct TWindowSurface;

class TWindowNode {
public:
    explicit TWindowNode(TWindowOwner& Owner);
    // A node that goes is forgotten by the window tree (focus, activation).
    ~TWindowNode();
    TWindowNode(const TWindowNode&) = delete;
    TWindowNode& operator=(const TWindowNode&) = delete;

    TWindowOwner& Owner() const { return FOwner; }

    // ---- the handle
    HWND Handle() const { return FHandle; }
    bool HandleAllocated() const { return FHandle != 0; }
    // Takes a handle in the window tree.
    void CreateHandle();
    // A top-level window besides: a backend window of the parameters with
    // a picture of the client size, filled with Fill until painted.
    void CreateTopLevel(const TWindowParams& Params, const TRect& Frame, TPixel Fill);
    // Gives the handle back: timers and queued messages go, a top-level
    // window's backend window too.
    void DestroyHandle();

    // ---- on the screen
    bool Shown() const { return FShown; }
    // Shows or hides the window. A top-level window shows what lay beneath
    // it until it paints.
    void SetShown(bool Show);
    // The picture a top-level window would hold at a new client size: the
    // top-left part of the present one kept, the rest filled with Fill. It is
    // made apart from PlaceTopLevel so that a caller can allocate it before
    // changing anything, and keep its old size when memory runs out.
    TPixelBuffer ResizedPicture(int Width, int Height, TPixel Fill) const;
    // A top-level window's client area moved to ClientInScreen. With a
    // Picture (from ResizedPicture, of the new client size) the window takes
    // it over and is painted again whole.
    void PlaceTopLevel(const TRect& ClientInScreen, TPixelBuffer* Picture);
    void SetTitle(const std::string& Title);
    void SetTopmost(bool Topmost);
    // A shown top-level window goes on top of its layer.
    void Raise();
    void Minimize();
    void Restore();

    // ---- painting
    const TRegion& InvalidRegion() const { return FInvalid; }
    bool EraseNeeded() const { return FEraseNeeded; }
    // Adds a rectangle of the client area (the whole of it for nullptr).
    void Invalidate(const TRect* Rect, bool Erase);
    void Validate(const TRect* Rect);
    // This window and every window inside it.
    void InvalidateTree(bool Erase);
    // Hands the invalid region to a paint that begins, and clears it.
    TRegion TakeInvalid(bool& Erase);
    // The picture of a top-level window; nullptr for a child window.
    TWindowSurface* Surface() const { return FSurface.get(); }
    // The top-level window this one lies in (itself when top-level).
    TWindowNode& TopLevel();
    // The first window here (parents before children) with anything to
    // paint, or nullptr.
    TWindowNode* FirstInvalid();

private:
    TWindowOwner& FOwner;
    HWND FHandle = 0;
    bool FShown = false;
    TRegion FInvalid;  // client coordinates
    bool FEraseNeeded = false;
    std::unique_ptr<TWindowSurface> FSurface;  // top-level windows only
};

}  // namespace vcl
