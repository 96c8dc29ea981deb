// What the window layer asks of the control that holds a window: its
// window procedure, the windows around it, where it lies, and what the
// window calls ask it to do. The layer never sees the control itself, so
// it stays below the controls.
#pragma once

#include "vcl/graphics/Region.h"
#include "vcl/system/Rect.h"
#include "vcl/system/TObject.h"
#include "vcl/windows/Messages.h"

namespace vcl {

class TCanvas;
class TWindowNode;

class TWindowOwner {
public:
    // The window procedure: every message sent or dispatched to the window.
    virtual void WindowProc(TMessage& Message) = 0;
    // What an exception escaping the window procedure is reported with.
    virtual TObject* WindowObject() = 0;

    // ---- the windows around it
    // The parent window; nullptr for a top-level window.
    virtual TWindowNode* ParentWindow() const = 0;
    // The child windows in z-order, bottom first.
    virtual int ChildWindowCount() const = 0;
    virtual TWindowNode* ChildWindow(int Index) const = 0;

    // ---- where it lies
    // In the parent's client coordinates; a top-level window's outer
    // rectangle in screen coordinates.
    virtual TRect WindowBounds() const = 0;
    // The client area in its own coordinates.
    virtual TRect WindowClientRect() const = 0;
    // The client area's top-left corner in screen coordinates.
    virtual TPoint WindowClientOrigin() const = 0;
    // The client area's top-left corner in the top-level window's picture.
    virtual TPoint WindowSurfaceOrigin() const = 0;
    // The part of Within (picture coordinates) the window may paint: its
    // client area cut by its parents, less the child windows on it and the
    // sibling windows above it.
    virtual TRegion WindowVisibleRegion(const TRect& Within) const = 0;
    // Enabled for hit testing (child windows under the pointer).
    virtual bool WindowHitEnabled() const = 0;
    // Enabled for input: also not made with a disabled style.
    virtual bool WindowInputEnabled() const = 0;
    // A device context starts with the window's font and brush.
    virtual void PrepareDC(TCanvas& Canvas) const = 0;

    // ---- what the window calls ask of it
    virtual void PlaceWindow(const TRect& Bounds) = 0;
    virtual void SetWindowTopmost(bool Topmost) = 0;
    // Shows or hides the window itself, leaving what the control was
    // asked to be (a hint window is shown this way).
    virtual void ShowWindowItself(bool Show) = 0;
    // A top-level window is about to appear: its first picture (what lies
    // beneath it) is in place, and nothing of it shows yet.
    virtual void WindowAppearing() = 0;
    virtual void BringWindowToTop() = 0;
    virtual void EnableWindowInput(bool Enable) = 0;

protected:
    ~TWindowOwner() = default;
};

}  // namespace vcl
