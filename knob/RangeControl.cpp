#include "knob/RangeControl.h"

#include <exception>


#include "vcl/classes/ClassBuilder.h"
#include "vcl/controls/ControlGuard.h"
#include "vcl/controls/Menus.h"
#include "vcl/graphics/BufferedDraw.h"
#include "vcl/system/SysUtils.h"

using namespace vcl;

namespace gadgets {

// Max before Min, both before Position: a stored form applies them in this
// order, so any consistent stored triple loads unchanged.
VCL_PUBLISH(TRangeControl) {
    P.Publish("Align");
    P.Publish("Color").Default(clBtnFace);
    P.Property("Control", &TRangeControl::Control, &TRangeControl::SetControl);
    P.Publish("Enabled");
    P.Property("Max", &TRangeControl::Max, &TRangeControl::SetMax).Default(10);
    P.Property("Min", &TRangeControl::Min, &TRangeControl::SetMin).Default(0);
    P.Publish("ParentShowHint");
    P.Publish("PopupMenu");
    P.Publish("ShowHint");
    P.Property("Position", &TRangeControl::Position, &TRangeControl::SetPosition).Default(5);
    P.Publish("Visible");
    P.Property("OnChange", &TRangeControl::OnChange, &TRangeControl::SetOnChange);
}

TRangeControl::TRangeControl(TComponent* AOwner)
    : TCustomControl(AOwner), FControl(nullptr), FMax(10), FMin(0), FPosition(5) {
    // No click, double-click or caption behaviour: a quick second press is
    // just another press, and the control paints every pixel itself.
    SetControlStyle(TControlStyle{csCaptureMouse, csOpaque});
    SetColor(clBtnFace);
    // Bound to the virtual handlers, so a descendant's override is the one
    // that runs.
    SetOnMouseDown(TMouseEvent(this, &TRangeControl::RangeMouseDown));
    SetOnMouseMove(TMouseMoveEvent(this, &TRangeControl::RangeMouseMove));
}

void TRangeControl::SetMax(Integer Value) {
    if (Value == FMax) return;
    FMax = Value;
    CheckRange(FPosition);
}

void TRangeControl::SetMin(Integer Value) {
    if (Value == FMin) return;
    FMin = Value;
    CheckRange(FPosition);
}

void TRangeControl::SetPosition(Integer Value) {
    if (Value == FPosition) return;
    const Integer old = FPosition;
    FPosition = Value;
    CheckRange(old);
}

void TRangeControl::SetControl(TControl* Value) {
    if (Value == FControl) return;
    if (FControl) FControl->RemoveFreeNotification(this);
    FControl = Value;
    if (FControl) FControl->FreeNotification(this);
    UpdateControlText();
}

void TRangeControl::Notification(TComponent* AComponent, TOperation Operation) {
    TCustomControl::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == FControl) FControl = nullptr;
}

void TRangeControl::CheckRange(Integer OldPosition) {
    if (FMin >= FMax) {
        // The smallest 16-bit value leaves no room for a minimum below it,
        // so the maximum stops one above it.
        if (FMax == INT16_MIN) FMax = INT16_MIN + 1;
        FMin = Integer(FMax - 1);
    }
    if (FPosition > FMax) FPosition = FMax;
    if (FPosition < FMin) FPosition = FMin;
    if (FPosition != OldPosition) {
        // The handler may free this very control; then nothing is left to
        // update or repaint. A handler (or the linked control) that fails
        // must not leave the control half-updated: its text and picture
        // follow the new position first, then the first failure goes on to
        // the application's handling.
        TControlGuard guard(this);
        std::exception_ptr failure;
        auto attempt = [&failure](auto step) {
            try {
                step();
            } catch (...) {
                if (!failure) failure = std::current_exception();
            }
        };
        attempt([this] { DoChange(); });
        if (guard.Alive()) {
            attempt([this] { UpdateControlText(); });
            attempt([this] { RepaintValue(); });
        }
        if (failure) std::rethrow_exception(failure);
        return;
    }
    RepaintValue();
}

void TRangeControl::DoChange() {
    if (FOnChange) FOnChange(this);
}

void TRangeControl::UpdateControlText() {
    if (FControl) FControl->SetTextBuf(IntToStr(FPosition).c_str());
}

void TRangeControl::RangeMouseDown(TObject*, TMouseButton Button, TShiftState, Integer X, Integer Y) {
    if (Button != mbLeft) return;
    const TPoint p(X, Y);
    if (PointInControl(p)) SetPositionFromPoint(p);
}

void TRangeControl::RangeMouseMove(TObject*, TShiftState, Integer X, Integer Y) {
    if (MouseCapture()) SetPositionFromPoint(TPoint(X, Y));
}

void TRangeControl::Paint() {
    if (DrawKeptControl(*Canvas())) return;
    DrawBuffered(*Canvas(), Width(), Height(), [this](TCanvas& ACanvas) { DrawControl(ACanvas); }, false);
}

}  // namespace gadgets
