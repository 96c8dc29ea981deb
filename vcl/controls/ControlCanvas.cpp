/*
 * Points a control's canvas at the pixels it may draw on and reports what was drawn there.
 * BeginPaint and EndPaint bracket a paint and keep the earlier targets on a stack; outside a
 * paint, Acquire aims the canvas at the top-level window's surface. Each change then reaches
 * Drawn, which marks the touched part of that surface dirty.
 */
#include "vcl/controls/ControlCanvas.h"

#include "vcl/controls/WinControl.h"
#include "vcl/windows/WindowSurface.h"

namespace vcl {

TControlCanvas::TControlCanvas(TControl* Control) : FControl(Control) {
    SetOnChange(TNotifyEvent(this, &TControlCanvas::Drawn));
}

void TControlCanvas::BeginPaint(HDC DC) {
    // Saving on a stack lets paints nest: an inner paint gives the outer one its target back.
    FSaved.push_back(TSaved{Target(), Origin(), ClipRegion()});
    if (DC) SetTarget(DC->Target(), DC->Origin(), DC->ClipRegion());
    else SetTarget(nullptr, TPoint(), TRegion());
}

void TControlCanvas::EndPaint() {
    if (FSaved.empty()) return;
    TSaved s = std::move(FSaved.back());
    FSaved.pop_back();
    SetTarget(s.Target, s.Origin, s.Clip);
}

void TControlCanvas::Acquire() {
    // A paint keeps its own target, so asking for the canvas inside Paint does not undo the
    // paint's clip.
    if (Painting()) return;
    TWinControl* window = FControl->AsWinControl();
    TPoint offset;
    if (!window) {
        window = FControl->Parent();
        offset = TPoint(FControl->Left(), FControl->Top());
        if (!FControl->Visible()) window = nullptr;
    }
    if (!window || !window->HandleAllocated() || !window->Showing() || !window->TopLevel()->Surface()) {
        SetTarget(nullptr, TPoint(), TRegion());
        return;
    }
    TPoint o = window->SurfaceOrigin();
    // A windowless control at Left 10, Top 20 in a window whose surface origin is (100, 50) draws
    // from (110, 70).
    o = TPoint(o.X + offset.X, o.Y + offset.Y);
    TRegion clip = window->VisibleRegion(Bounds(o.X, o.Y, FControl->Width(), FControl->Height()));
    SetTarget(&window->TopLevel()->Surface()->Pixels, o, clip);
}

void TControlCanvas::Drawn(TObject*) {
    // Whatever was drawn must reach the screen at the loop's next present.
    if (!Target()) return;
    TWinControl* window = FControl->AsWinControl();
    if (!window) window = FControl->Parent();
    if (!window || !window->HandleAllocated()) return;
    if (TWindowSurface* s = window->TopLevel()->Surface(); s && &s->Pixels == Target()) {
        // A second hand drawn between paints is a line, not the control.
        const TRect clip = ClipRegion().Bounds();
        const TRect area = ChangedArea();
        // With no changed area known, the whole clip is marked instead.
        s->MarkDirty(area.IsEmpty() ? clip : IntersectRect(area, clip));
    }
}

}  // namespace vcl
