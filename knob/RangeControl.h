// TRangeControl: an abstract windowed control holding an integer Position
// between Min and Max. It owns the whole value policy (clamping, the change
// event, mirroring the position as text into a linked control, turning left
// presses and drags into positions, flicker-free painting through an
// off-screen bitmap, or straight from pictures the descendant keeps); a
// descendant supplies only the picture, the hit test
// and the mapping from a point to a position.
#pragma once

#include "vcl/controls/CustomControl.h"

namespace gadgets {

using vcl::Integer;
using vcl::TCanvas;
using vcl::TComponent;
using vcl::TControl;
using vcl::TCustomControl;
using vcl::TMouseButton;
using vcl::TNotifyEvent;
using vcl::TObject;
using vcl::TOperation;
using vcl::TPoint;
using vcl::TShiftState;

class TRangeControl : public TCustomControl {
    VCL_CLASS(TRangeControl, TCustomControl)
public:
    explicit TRangeControl(TComponent* AOwner);

    // Every write that changes a value keeps Min < Max and Min <= Position
    // <= Max: a Min at or above Max ends at Max - 1, a Max of -32768 (with
    // no value below it) at -32767, and the position is clamped. It then
    // calls OnChange and updates the linked text if the position moved,
    // and repaints before returning in any case.
    Integer Max() const { return FMax; }
    void SetMax(Integer Value);
    Integer Min() const { return FMin; }
    void SetMin(Integer Value);
    Integer Position() const { return FPosition; }
    void SetPosition(Integer Value);
    // The control that shows the position as text; referenced, not owned,
    // and dropped when that control is destroyed.
    TControl* Control() const { return FControl; }
    void SetControl(TControl* Value);
    TNotifyEvent OnChange() const { return FOnChange; }
    void SetOnChange(TNotifyEvent Value) { FOnChange = Value; }

protected:
    // Computes a position for a client point and writes it through Position.
    virtual void SetPositionFromPoint(TPoint P) = 0;
    // The installed mouse handlers: a left press on the active part moves
    // the position there; moves while the mouse is captured follow it.
    virtual void RangeMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, Integer X, Integer Y);
    virtual void RangeMouseMove(TObject* Sender, TShiftState Shift, Integer X, Integer Y);
    // Draws every pixel of the client area, or at least of the part the
    // control's canvas clip lets through (Canvas()->ClipRect()): the bitmap
    // it draws on is not made white first. The canvas origin is the
    // control's top-left corner.
    virtual void DrawControl(TCanvas& ACanvas) = 0;
    // Draws the control straight onto ACanvas, the control's own canvas,
    // and returns true, when that leaves what drawing it on a bitmap and
    // copying the bitmap there would (a control that copies pictures it
    // keeps, onto a canvas that takes pixels as they are); false, and
    // nothing drawn, to draw through a bitmap.
    virtual bool DrawKeptControl(TCanvas&) { return false; }
    // Whether a client point lies on the active part of the control.
    virtual bool PointInControl(TPoint P) = 0;
    // The repaint after a write of Min, Max or Position, before the write
    // returns: the whole control here; a descendant that knows which of its
    // pixels such a write changes may repaint only those.
    virtual void RepaintValue() { Repaint(); }

    void Paint() override;
    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    void CheckRange(Integer OldPosition);
    void DoChange();
    void UpdateControlText();

    TNotifyEvent FOnChange;
    TControl* FControl;
    Integer FMax;
    Integer FMin;
    Integer FPosition;
};

}  // namespace gadgets
