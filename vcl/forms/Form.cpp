/*
 * Carries a form from its stored text to its closing. ReadForm loads the components and fires
 * OnCreate; client sizes met on the way are held back until Loaded. Becoming visible places a
 * centred form and sets its icon, while window messages reach Dispatch, which picks out closing,
 * activation, sizing and dialog keys before the inherited handling. Close asks the handlers, then
 * hides, minimizes or releases the form, or ends the program. OnDestroy fires once, whichever path
 * to destruction comes first.
 */
#include "vcl/forms/Form.h"

#include "vcl/classes/ClassBuilder.h"
#include "vcl/classes/FormReader.h"
#include "vcl/controls/ControlInput.h"
#include "vcl/forms/Application.h"
#include "vcl/forms/FormPlacement.h"
#include "vcl/forms/Screen.h"
#include "vcl/windows/MessageLoop.h"
#include "vcl/windows/WindowSurface.h"
#include "vcl/windows/WindowTree.h"

namespace vcl {

VCL_PUBLISH(TForm) {
    P.Property("ActiveControl", &TForm::ActiveControl, &TForm::SetActiveControl);
    P.Property("BorderIcons", &TForm::BorderIcons, &TForm::SetBorderIcons)
        .Default(TBorderIcons{biSystemMenu, biMinimize, biMaximize});
    P.Property("BorderStyle", &TForm::BorderStyle, &TForm::SetBorderStyle).Default(bsSizeable);
    P.Publish("Caption");
    P.Property("ClientHeight", &TForm::StoredClientHeight, &TForm::SetStoredClientHeight);
    P.Property("ClientWidth", &TForm::StoredClientWidth, &TForm::SetStoredClientWidth);
    P.Publish("Color").Default(clBtnFace);
    P.Publish("Font");
    P.Publish("HelpContext");
    P.Property("Icon", &TForm::Icon, &TForm::SetIcon).Stored(&TForm::IsIconStored);
    P.Property("KeyPreview", &TForm::KeyPreview, &TForm::SetKeyPreview).Default(false);
    P.Property("PixelsPerInch", &TForm::PixelsPerInch, &TForm::SetPixelsPerInch);
    P.Property("Position", &TForm::Position, &TForm::SetPosition).Default(poDesigned);
    P.Publish("ShowHint");
    P.Publish("Visible").Default(false);
    P.Property("WindowState", &TForm::WindowState, &TForm::SetWindowState).Default(wsNormal);
    P.Property("TextHeight", &TForm::TextHeight, &TForm::SetTextHeight);
    // The client size is what a form stores; the outer size follows from it.
    P.Publish("Width").Stored(false);
    P.Publish("Height").Stored(false);
    P.Property("OnActivate", &TForm::OnActivate, &TForm::SetOnActivate);
    P.Publish("OnClick");
    P.Property("OnClose", &TForm::OnClose, &TForm::SetOnClose);
    P.Property("OnCloseQuery", &TForm::OnCloseQuery, &TForm::SetOnCloseQuery);
    P.Property("OnCreate", &TForm::OnCreate, &TForm::SetOnCreate);
    P.Publish("OnDblClick");
    P.Property("OnDestroy", &TForm::OnDestroy, &TForm::SetOnDestroy);
    P.Property("OnDeactivate", &TForm::OnDeactivate, &TForm::SetOnDeactivate);
    P.Publish("OnDragDrop");
    P.Publish("OnDragOver");
    P.Property("OnHide", &TForm::OnHide, &TForm::SetOnHide);
    P.Publish("OnKeyDown");
    P.Publish("OnKeyPress");
    P.Publish("OnKeyUp");
    P.Publish("OnMouseDown");
    P.Publish("OnMouseMove");
    P.Publish("OnMouseUp");
    P.Property("OnPaint", &TForm::OnPaint, &TForm::SetOnPaint);
    P.Property("OnResize", &TForm::OnResize, &TForm::SetOnResize);
    P.Property("OnShow", &TForm::OnShow, &TForm::SetOnShow);
}

TForm::TForm(TComponent* AOwner)
    : TWinControl(AOwner), FIcon(std::make_unique<TIcon>()), FCanvas(std::make_unique<TControlCanvas>(this)) {
    FControlStyle = TControlStyle{csAcceptsControls, csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks};
    // Agrees with the False default published for Visible, as the colour below does with its own
    // default.
    SetVisible(false);
    SetBounds(0, 0, 320, 240);
    SetColor(clBtnFace);
    SetParentFont(false);  // a form has no parent to take a font from
    // Last, because a constructor that throws never reaches the destructor, and the screen would
    // keep a dead form in its list.
    Screen->AddForm(this);
}

TForm::~TForm() {
    // Does nothing if OnDestroy has fired already. By now the members of a derived form class are
    // gone, so whoever deletes a form with such a handler should call this before the delete.
    BeforeDestruction();
    Screen->RemoveForm(this);
    // Asks for the existing application only; going through Application would create one just to
    // report a form's end.
    if (TApplication* app = ExistingApplication()) app->FormDestroyed(this);
}

void TForm::BeforeDestruction() {
    if (FDestroyFired) return;
    // Set before the handler runs, so a handler that leads back here does not fire the event
    // again.
    FDestroyFired = true;
    if (FOnDestroy) {
        try {
            FOnDestroy(this);
        } catch (...) {
            // The exception stops here because this also runs from the destructor, where letting
            // it out would end the program. HandleException rethrows the current exception to
            // examine it, so it has to be called inside the catch block.
            Application->HandleException(this);
        }
    }
}

// ---------------------------------------------------------------- the stored form

void TForm::GetChildren(const TGetChildProc& Proc, TComponent* Root) {
    TWinControl::GetChildren(Proc, Root);
    // Components without a parent are reached through their owner, not through a container, so the
    // form adds them itself, and only when it is the root of the walk.
    if (Root != this) return;
    for (int i = 0; i < ComponentCount(); ++i)
        if (!Components(i)->HasParent()) Proc(Components(i));
}

void TForm::InitForm() {
    auto text = FindFormText(ClassType());
    // A direct call insists on a registered text, whereas TApplication::FormCreated checks for one
    // first and skips the read without it.
    if (!text) throw EReadError("no stored form is registered for class " + ClassName());
    ReadForm(*text);
}

void TForm::ReadForm(std::string_view Text) {
    // Tells TApplication::FormCreated that a constructor has already read the form, so that it is
    // not read a second time.
    FFormRead = true;
    ReadComponentText(Text, this);
    // An exception from the read itself leaves this method, but one from OnCreate is only reported
    // and the form lives on.
    if (FOnCreate) {
        try {
            FOnCreate(this);
        } catch (...) {
            Application->HandleException(this);
        }
    }
}

void TForm::Loaded() {
    TWinControl::Loaded();
    // A negative value means that no size was held back; zero counts as a stored size.
    if (FStoredClientWidth >= 0) SetClientWidth(FStoredClientWidth);
    if (FStoredClientHeight >= 0) SetClientHeight(FStoredClientHeight);
    FStoredClientWidth = FStoredClientHeight = -1;
}

void TForm::SetStoredClientWidth(Integer Value) {
    // The frame may still change while the form is read; the client size
    // is settled once it is.
    if (ComponentState().Contains(csLoading)) FStoredClientWidth = Value;
    else SetClientWidth(Value);
}

void TForm::SetStoredClientHeight(Integer Value) {
    if (ComponentState().Contains(csLoading)) FStoredClientHeight = Value;
    else SetClientHeight(Value);
}

// ---------------------------------------------------------------- frame

void TForm::CreateParams(TCreateParams& Params) {
    TWinControl::CreateParams(Params);
    // A form is a top-level window, whatever style the base class has chosen.
    Params.Style &= ~Longint(WS_CHILD);
    switch (FBorderStyle) {
    case bsNone: Params.Style |= WS_POPUP; break;
    case bsSingle: Params.Style |= WS_CAPTION | WS_BORDER; break;
    case bsSizeable: Params.Style |= WS_CAPTION | WS_THICKFRAME; break;
    case bsDialog:
        Params.Style |= WS_CAPTION | WS_DLGFRAME;
        Params.ExStyle |= WS_EX_DLGMODALFRAME;
        break;
    }
    // The minimize and maximize boxes depend on the system menu: with biMinimize and biMaximize
    // but no biSystemMenu neither appears, and a dialog gets WS_SYSMENU alone.
    if (FBorderStyle != bsNone && FBorderIcons.Contains(biSystemMenu)) {
        Params.Style |= WS_SYSMENU;
        if (FBorderStyle != bsDialog) {
            if (FBorderIcons.Contains(biMinimize)) Params.Style |= WS_MINIMIZEBOX;
            if (FBorderIcons.Contains(biMaximize)) Params.Style |= WS_MAXIMIZEBOX;
        }
    }
}

void TForm::SetBorderStyle(TFormBorderStyle Value) {
    if (FBorderStyle == Value) return;
    // The client area keeps its size; the frame around it changes.
    const TRect client = ClientRect();
    FBorderStyle = Value;
    // While loading, the new style is only recorded; Loaded applies the held-back client size
    // later.
    if (!ComponentState().Contains(csLoading)) {
        RecreateWnd();
        SetClientWidth(client.Width());
        SetClientHeight(client.Height());
    }
}

void TForm::SetBorderIcons(TBorderIcons Value) {
    if (FBorderIcons == Value) return;
    FBorderIcons = Value;
    if (!ComponentState().Contains(csLoading)) RecreateWnd();
}

void TForm::SetWindowState(TWindowState Value) {
    if (FWindowState == Value) return;
    FWindowState = Value;
    // Without a window only the value is kept.
    if (!Surface()) return;
    if (Value == wsMinimized) CurrentBackend().MinimizeWindow(Surface()->Window);
    else CurrentBackend().RestoreWindow(Surface()->Window);
}

TCanvas* TForm::Canvas() {
    FCanvas->Acquire();
    return FCanvas.get();
}

void TForm::PaintWindow(HDC DC) {
    FCanvas->PaintOn(DC, [this] { Paint(); });
}

void TForm::Paint() {
    if (FOnPaint) FOnPaint(this);
}

bool TForm::IsIconStored() const { return !FIcon->Empty(); }

// ---------------------------------------------------------------- showing and closing

void TForm::Show() {
    SetVisible(true);
    BringToFront();
}

// A program without fonts stops before it shows anything.
void TForm::Appearing() {
    if (TApplication* app = ExistingApplication()) app->FormAppearing();
}

void TForm::ShowingChanged() {
    if (Showing()) {
        if (FPosition == poScreenCenter) {
            // A 320 by 240 form on an 800 by 600 screen lands at (240, 180). The qualified call
            // passes by overrides of SetBounds, so the window itself is moved below.
            TControl::SetBounds((Screen->Width() - Width()) / 2, (Screen->Height() - Height()) / 2, Width(), Height());
            if (Surface()) {
                TPoint o = ClientOrigin();
                TRect c = ClientRect();
                // The backend is given the client area's origin and size, not the outer bounds
                // used for centring.
                CurrentBackend().SetWindowBounds(Surface()->Window, Bounds(o.X, o.Y, c.Width(), c.Height()));
            }
        }
        if (Surface() && !Application->Icon()->Empty()) {
            const TIcon& icon = FIcon->Empty() ? *Application->Icon() : *FIcon;
            std::vector<bool> mask(icon.Mask().size());
            for (std::size_t i = 0; i < mask.size(); ++i) mask[i] = icon.Mask()[i] != 0;
            CurrentBackend().SetWindowIcon(Surface()->Window, icon.Image(), mask);
        }
        // Fired last, so the handler finds the form already placed.
        if (FOnShow) FOnShow(this);
    } else if (FOnHide) {
        FOnHide(this);
    }
}

bool TForm::CloseQuery() {
    bool canClose = true;
    if (FOnCloseQuery) FOnCloseQuery(this, canClose);
    return canClose;
}

void TForm::Close() {
    if (!CloseQuery()) return;
    // Without an OnClose handler the form hides, or ends the program if it is the main form.
    TCloseAction action = caHide;
    if (FOnClose) FOnClose(this, action);
    if (action == caNone) return;
    // For the main form every action but caNone ends the program. Terminate only posts the quit
    // message, so the form still exists when Close returns.
    if (Application->MainForm() == this) Application->Terminate();
    else if (action == caHide) Hide();
    else if (action == caMinimize) SetWindowState(wsMinimized);
    else Release();
}

void TForm::Release() {
    // Posting lets a handler of this form that is still running finish before the form goes.
    // Without a window no message could arrive, so the form is deleted at once and the caller must
    // not touch it afterwards.
    if (HandleAllocated()) PostMessage(Handle(), CM_RELEASE);
    else delete this;
}

// ---------------------------------------------------------------- focus

// The active control a form was given and the control last focused in it
// may have left it since without being freed (put on another form, or
// left without a parent when their container was freed); they are then
// none of the form's business.
TWinControl* TForm::StillHere(TWinControl* Control) const {
    // The form can hold the focus itself (see FocusFirst) but does not count as its own active
    // control.
    return Control && Control != this && IsAncestorOf(Control) ? Control : nullptr;
}

TWinControl* TForm::ActiveControl() const {
    TControlInput& input = TControlInput::Instance();
    // The control focused now comes first, then the assigned one, then the one last focused here.
    // When the focus is on another form, the first test fails and the later two answer.
    if (TWinControl* f = StillHere(input.FocusedControl())) return f;
    if (TWinControl* active = StillHere(FActiveControl)) return active;
    return StillHere(input.LastFocusIn(const_cast<TForm*>(this)));
}

void TForm::SetActiveControl(TWinControl* Control) {
    // Null passes the check and clears the active control.
    if (Control && !IsAncestorOf(Control))
        throw EInvalidOperation("the active control of a form must be one of its controls");
    if (FActiveControl && FActiveControl != Control) FActiveControl->RemoveFreeNotification(this);
    FActiveControl = Control;
    // The form is told when the control is freed, and Notification then clears the pointer before
    // it can dangle.
    if (Control) Control->FreeNotification(this);
    // On a hidden or loading form only the choice is recorded; FocusFirst acts on it when the
    // window is activated.
    if (Control && Showing() && !ComponentState().Contains(csLoading) && Control->CanFocus()) Control->SetFocus();
}

void TForm::Notification(TComponent* AComponent, TOperation Operation) {
    TWinControl::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == FActiveControl) FActiveControl = nullptr;
}

void TForm::FocusFirst() {
    // Tries the assigned control, then the one last focused here, then what FindNextControl offers
    // from the start. If none can take the focus, the form takes it itself.
    TWinControl* target = StillHere(FActiveControl);
    if (!target || !target->CanFocus()) {
        TWinControl* last = StillHere(TControlInput::Instance().LastFocusIn(this));
        target = last && last->CanFocus() ? last : FindNextControl(nullptr, true, true, false);
    }
    if (target && target->CanFocus()) target->SetFocus();
    else if (CanFocus()) TControlInput::Instance().SetFocusedControl(this);
}

// ---------------------------------------------------------------- messages

void TForm::Dispatch(TMessage& Message) {
    // Before the window appears: a window placed by its stored position
    // stays on the screen it opens on, also where that screen is smaller
    // than the one the form was laid out for (a scaled display, a panel).
    if (Message.Msg == WM_SHOWWINDOW && Message.WParam && FPosition != poScreenCenter) {
        const TRect placed = KeepOnWorkArea(BoundsRect(), CurrentBackend().WorkArea());
        // Only the position is taken over; the size stays as it was. Centred forms skip this step,
        // since ShowingChanged places them.
        if (placed.Left != Left() || placed.Top != Top()) SetBounds(placed.Left, placed.Top, Width(), Height());
    }
    // The messages listed here do not reach the base class from this switch; CMDialogKey passes on
    // the keys it does not use.
    switch (Message.Msg) {
    case WM_CLOSE: WMClose(Message); return;
    case WM_ACTIVATE: WMActivate(Message); return;
    case WM_SIZE: WMSize(Message); return;
    case CM_DIALOGKEY: CMDialogKey(Message); return;
    case CM_RELEASE:
        // OnDestroy fires while the object is still whole, derived class included. After the
        // delete no member may be touched, hence the immediate return.
        BeforeDestruction();
        delete this;
        return;
    }
    TWinControl::Dispatch(Message);
}

void TForm::WMClose(TMessage&) { Close(); }

void TForm::WMActivate(TMessage& Message) {
    if (Message.WParam) {
        // The focus is settled before OnActivate, so a handler that moves it has the last word.
        FocusFirst();
        if (FOnActivate) FOnActivate(this);
    } else if (FOnDeactivate) {
        FOnDeactivate(this);
    }
}

void TForm::WMSize(TMessage& Message) {
    constexpr WPARAM SIZE_RESTORED = 0, SIZE_MINIMIZED = 1;
    TApplication* app = ExistingApplication();
    if (Message.WParam == SIZE_MINIMIZED) {
        FWindowState = wsMinimized;
        // Only the main form's state counts as the program's, so other forms do not raise the
        // application's event.
        if (app && app->MainForm() == this) app->DoMinimize();
        // Minimizing does not fire OnResize; the restore that follows does.
        return;
    }
    // This size code also comes with ordinary resizing, so the remembered state is what marks a
    // real restore.
    if (Message.WParam == SIZE_RESTORED && FWindowState == wsMinimized) {
        FWindowState = wsNormal;
        if (app && app->MainForm() == this) app->DoRestore();
    }
    if (FOnResize) FOnResize(this);
}

void TForm::CMDialogKey(TMessage& Message) {
    const Word key = Word(Message.WParam);
    const TShiftState shift = KeyDataToShiftState(Message.LParam);
    // Tab moves forward and Shift+Tab backward; with Ctrl or Alt held the key goes on to the base
    // class.
    if (key == VK_TAB && !shift.Contains(ssCtrl) && !shift.Contains(ssAlt)) {
        SelectNext(ActiveControl(), !shift.Contains(ssShift), true);
        Message.Result = 1;
        return;
    }
    if (key == VK_F1) {
        THelpContext context = 0;
        // Walks outward from the active control and stops at the first nonzero context: a field
        // with 0 inside a panel with 12 gives 12.
        for (TControl* c = ActiveControl(); c && !context; c = c->Parent()) context = c->HelpContext();
        // Needed when there is no active control, as the loop then never runs.
        if (!context) context = HelpContext();
        if (context) Application->HelpContext(context);
        else Application->HelpCommand(HELP_CONTENTS, 0);
        Message.Result = 1;
        return;
    }
    // Calls the base class version by name, since the form's own Dispatch would send the message
    // straight back here.
    TWinControl::Dispatch(Message);
}

}  // namespace vcl
