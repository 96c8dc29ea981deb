// TForm: a top-level window with a frame and caption that holds a form's
// controls. A form class derived from it is built from its stored form
// text: its constructor calls InitForm (or ReadForm with the text), which
// reads every component and value through the form reader and then runs
// OnCreate. Closing the application's main form ends the program.
#pragma once

#include <memory>
#include <string_view>

#include "vcl/classes/Set.h"
#include "vcl/controls/ControlCanvas.h"
#include "vcl/controls/WinControl.h"
#include "vcl/graphics/Icon.h"

namespace vcl {

enum TBorderIcon : std::uint8_t { biSystemMenu, biMinimize, biMaximize };
VCL_ENUM(TBorderIcon, biSystemMenu, biMinimize, biMaximize)
using TBorderIcons = TSet<TBorderIcon>;

enum TPosition : std::uint8_t { poDesigned, poDefault, poDefaultPosOnly, poDefaultSizeOnly, poScreenCenter };
VCL_ENUM(TPosition, poDesigned, poDefault, poDefaultPosOnly, poDefaultSizeOnly, poScreenCenter)

enum TWindowState : std::uint8_t { wsNormal, wsMinimized, wsMaximized };
VCL_ENUM(TWindowState, wsNormal, wsMinimized, wsMaximized)

enum TCloseAction : std::uint8_t { caNone, caHide, caFree, caMinimize };
using TCloseEvent = TEvent<void(TObject* Sender, TCloseAction& Action)>;
using TCloseQueryEvent = TEvent<void(TObject* Sender, bool& CanClose)>;

class TForm : public TWinControl {
    VCL_CLASS(TForm, TWinControl)
public:
    explicit TForm(TComponent* AOwner);
    ~TForm() override;

    void Dispatch(TMessage& Message) override;
    // Its controls, then the components it owns that have no parent.
    void GetChildren(const TGetChildProc& Proc, TComponent* Root) override;

    // ---- the stored form
    // Reads the form text registered for this object's class.
    void InitForm();
    // Reads the given form text into this form, then runs OnCreate.
    void ReadForm(std::string_view Text);
    bool FormRead() const { return FFormRead; }
    // Runs OnDestroy once; the application calls it before it frees its
    // forms, and the destructor if nobody did.
    void BeforeDestruction();

    // ---- showing and closing
    void Show();
    void Hide() { SetVisible(false); }
    // Asks OnCloseQuery and OnClose; the main form's close ends the program.
    void Close();
    // Frees the form once the messages now queued are handled.
    void Release();

    // ---- frame and look
    TFormBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TFormBorderStyle Value);
    TBorderIcons BorderIcons() const { return FBorderIcons; }
    void SetBorderIcons(TBorderIcons Value);
    TPosition Position() const { return FPosition; }
    void SetPosition(TPosition Value) { FPosition = Value; }
    TWindowState WindowState() const { return FWindowState; }
    void SetWindowState(TWindowState Value);
    // Client size as a form stores it: applied once the whole form is read.
    Integer StoredClientWidth() const { return Integer(ClientWidth()); }
    void SetStoredClientWidth(Integer Value);
    Integer StoredClientHeight() const { return Integer(ClientHeight()); }
    void SetStoredClientHeight(Integer Value);
    int PixelsPerInch() const { return FPixelsPerInch; }
    void SetPixelsPerInch(int Value) { FPixelsPerInch = Value; }
    // The height of the form font's text, as the designer measured it.
    Integer TextHeight() const { return FTextHeight; }
    void SetTextHeight(Integer Value) { FTextHeight = Value; }
    TIcon* Icon() const { return FIcon.get(); }
    void SetIcon(const TIcon* Value) { FIcon->Assign(Value); }
    bool IsIconStored() const;
    TCanvas* Canvas();
    bool KeyPreview() const { return FKeyPreview; }
    void SetKeyPreview(bool Value) { FKeyPreview = Value; }

    // ---- focus
    // The control with the focus in this form (or to get it when shown).
    TWinControl* ActiveControl() const;
    void SetActiveControl(TWinControl* Control);

    // ---- events
    TNotifyEvent OnCreate() const { return FOnCreate; }
    void SetOnCreate(TNotifyEvent Value) { FOnCreate = Value; }
    TNotifyEvent OnDestroy() const { return FOnDestroy; }
    void SetOnDestroy(TNotifyEvent Value) { FOnDestroy = Value; }
    TNotifyEvent OnShow() const { return FOnShow; }
    void SetOnShow(TNotifyEvent Value) { FOnShow = Value; }
    TNotifyEvent OnHide() const { return FOnHide; }
    void SetOnHide(TNotifyEvent Value) { FOnHide = Value; }
    TNotifyEvent OnActivate() const { return FOnActivate; }
    void SetOnActivate(TNotifyEvent Value) { FOnActivate = Value; }
    TNotifyEvent OnDeactivate() const { return FOnDeactivate; }
    void SetOnDeactivate(TNotifyEvent Value) { FOnDeactivate = Value; }
    TNotifyEvent OnPaint() const { return FOnPaint; }
    void SetOnPaint(TNotifyEvent Value) { FOnPaint = Value; }
    TNotifyEvent OnResize() const { return FOnResize; }
    void SetOnResize(TNotifyEvent Value) { FOnResize = Value; }
    TCloseEvent OnClose() const { return FOnClose; }
    void SetOnClose(TCloseEvent Value) { FOnClose = Value; }
    TCloseQueryEvent OnCloseQuery() const { return FOnCloseQuery; }
    void SetOnCloseQuery(TCloseQueryEvent Value) { FOnCloseQuery = Value; }

protected:
    void CreateParams(TCreateParams& Params) override;
    void PaintWindow(HDC DC) override;
    virtual void Paint();
    void Loaded() override;
    void ShowingChanged() override;
    void Appearing() override;
    virtual bool CloseQuery();
    bool PreviewsKeys() const override { return FKeyPreview; }
    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    void WMClose(TMessage& Message);
    void WMActivate(TMessage& Message);
    void WMSize(TMessage& Message);
    void CMDialogKey(TMessage& Message);
    void IconChanged(TObject* Sender);
    void FocusFirst();
    // Control when it is one of this form's controls (not the form), else
    // nullptr.
    TWinControl* StillHere(TWinControl* Control) const;

    TFormBorderStyle FBorderStyle = bsSizeable;
    TBorderIcons FBorderIcons{biSystemMenu, biMinimize, biMaximize};
    TPosition FPosition = poDesigned;
    TWindowState FWindowState = wsNormal;
    int FPixelsPerInch = 96;
    Integer FTextHeight = 0;
    Integer FStoredClientWidth = -1;
    Integer FStoredClientHeight = -1;
    bool FKeyPreview = false;
    bool FFormRead = false;
    bool FDestroyFired = false;
    TWinControl* FActiveControl = nullptr;  // to focus when shown
    std::unique_ptr<TIcon> FIcon;
    std::unique_ptr<TControlCanvas> FCanvas;
    TNotifyEvent FOnCreate;
    TNotifyEvent FOnDestroy;
    TNotifyEvent FOnShow;
    TNotifyEvent FOnHide;
    TNotifyEvent FOnActivate;
    TNotifyEvent FOnDeactivate;
    TNotifyEvent FOnPaint;
    TNotifyEvent FOnResize;
    TCloseEvent FOnClose;
    TCloseQueryEvent FOnCloseQuery;
};

}  // namespace vcl
