/*
 * Answers which control has the capture, the focus or the pointer by combining the window tree's
 * state with two remembered control pointers. Capture and focus live in the tree as windows and
 * are mapped back with FromWindow; the control under the pointer is kept only here. A destroyed
 * control is dropped when its signal arrives.
 */
#include "vcl/controls/ControlInput.h"

#include "vcl/controls/WinControl.h"
#include "vcl/windows/WindowTree.h"

namespace vcl {

namespace {
// The window a control takes the mouse through.
TWindowNode* CaptureWindowOf(TControl* Control) {
    if (TWinControl* w = Control->AsWinControl()) return &w->Window();
    return Control->Parent() ? &Control->Parent()->Window() : nullptr;
}
}  // namespace

TControlInput& TControlInput::Instance() {
    // Never destroyed: controls freed at program end still leave it.
    static TControlInput* input = new TControlInput;
    return *input;
}

TControl* TControlInput::CaptureControl() const {
    TWindowTree& tree = TWindowTree::Instance();
    // A windowless control captures through its parent's window, so the window alone could not
    // name it. Once the serial has moved on, say from 7 to 8, the remembered control is stale and
    // the window's own control is the answer.
    if (FCaptureControl && tree.CaptureSerial() == FCaptureSerial) return FCaptureControl;
    return TWinControl::FromWindow(tree.CaptureWindow());
}

void TControlInput::SetCaptureControl(TControl* Control) {
    TWindowTree& tree = TWindowTree::Instance();
    tree.SetCaptureWindow(Control ? CaptureWindowOf(Control) : nullptr);
    FCaptureControl = Control;
    // Read after the capture was set, so that this very change does not count as a later one.
    FCaptureSerial = tree.CaptureSerial();
}

void TControlInput::SetMouseControl(TControl* Control) {
    if (Control == FMouseControl) return;
    TControl* old = FMouseControl;
    // Stored before either message goes out, so a handler that asks sees the new control.
    FMouseControl = Control;
    if (old) old->Perform(CM_MOUSELEAVE);
    // The leave handler may have moved the pointer's control again or destroyed this one; either
    // changes FMouseControl, and no enter is sent.
    if (Control && FMouseControl == Control) Control->Perform(CM_MOUSEENTER);
}

TWinControl* TControlInput::FocusedControl() const {
    return TWinControl::FromWindow(TWindowTree::Instance().FocusedWindow());
}

void TControlInput::SetFocusedControl(TWinControl* Control) {
    TWindowTree::Instance().SetFocusedWindow(Control ? &Control->Window() : nullptr);
}

TWinControl* TControlInput::LastFocusIn(TWinControl* TopLevel) const {
    return TWinControl::FromWindow(TWindowTree::Instance().LastFocusIn(&TopLevel->Window()));
}

TWinControl* TControlInput::ActiveWindow() const {
    return TWinControl::FromWindow(TWindowTree::Instance().ActiveWindow());
}

void TControlInput::ForgetWithin(const TControl& Control, unsigned Kinds) {
    if ((Kinds & kCapture) && CaptureControl() && Control.IsAncestorOf(CaptureControl())) SetCaptureControl(nullptr);
    if ((Kinds & kFocus) && FocusedControl() && Control.IsAncestorOf(FocusedControl())) SetFocusedControl(nullptr);
    if ((Kinds & kMouse) && FMouseControl && Control.IsAncestorOf(FMouseControl)) SetMouseControl(nullptr);
}

void TControlInput::ControlDestroyed(TControl* Control) {
    if (CaptureControl() == Control) SetCaptureControl(nullptr);
    // Cleared directly, since SetMouseControl would send CM_MOUSELEAVE to a control being
    // destroyed.
    if (FMouseControl == Control) FMouseControl = nullptr;
    if (TWinControl* w = Control->AsWinControl()) TWindowTree::Instance().NodeDestroyed(w->Window());
}

void TControlInput::ResetInputState() {
    TWindowTree::Instance().ResetInputState();
    FCaptureControl = nullptr;
    FMouseControl = nullptr;
}

}  // namespace vcl
