// TApplication: the program's application object, Application. It makes
// the forms (the first is the main form), runs the message loop until the
// main form closes, hands every exception that escapes a handler to
// OnException (or to stderr) and goes on, and raises the program-wide
// events: activation, idle time, help, hints, minimize and restore.
#pragma once

#include <memory>
#include <string>

#include "vcl/classes/ClassInfo.h"
#include "vcl/classes/Component.h"
#include "vcl/controls/Control.h"
#include "vcl/forms/Form.h"
#include "vcl/graphics/Icon.h"
#include "vcl/windows/Messages.h"

namespace vcl {

// What the hint system shows for a control (passed to OnShowHint).
struct THintInfo {
    TControl* HintControl = nullptr;
    TPoint HintPos;         // screen point of the hint window
    int HintMaxWidth = 0;
    TColor HintColor = 0;
    TRect CursorRect;       // the hint stays while the cursor is in here
    TPoint CursorPos;       // in the hint control's coordinates
};

// Help commands (HelpCommand).
enum : Word { HELP_CONTEXT = 0x0001, HELP_QUIT = 0x0002, HELP_INDEX = 0x0003, HELP_CONTENTS = 0x0003 };

class THintManager;
class THintWindow;

class TApplication : public TComponent {
    VCL_CLASS(TApplication, TComponent)
public:
    explicit TApplication(TComponent* AOwner);
    ~TApplication() override;

    // Chooses the backend (if none is chosen yet) from the environment.
    void Initialize();
    // Makes a form owned by the application; the first one made is the
    // main form. A form class whose constructor does not read its stored
    // form gets it read here, when one is registered for it.
    template <class T>
    void CreateForm(T*& Reference) {
        Reference = nullptr;
        T* form = new T(this);
        FormCreated(form);
        Reference = form;
    }
    TForm* CreateForm(TClass FormClass);
    // Shows the main form and runs the loop until the program is told to
    // end (the main form closes, Terminate, or the session ends).
    void Run();
    void Terminate();
    bool Terminated() const { return FTerminated; }
    int ExitCode() const { return FExitCode; }
    // Handles every message that is there now, then returns.
    void ProcessMessages();
    // Handles one message, or idles (OnIdle, then waits) when there is none.
    void HandleMessage();
    // Called in a catch block: gives the exception to OnException, or
    // writes its message to stderr.
    void HandleException(TObject* Sender);
    void ShowException(const Exception& E);
    void Minimize();
    void Restore();

    TForm* MainForm() const { return FMainForm; }
    HWND Handle() const { return FHandle; }
    bool Active() const;

    // ---- settings
    const std::string& Title() const { return FTitle; }
    void SetTitle(const std::string& Value) { FTitle = Value; }
    TIcon* Icon() const { return FIcon.get(); }
    void SetIcon(const TIcon* Value);
    const std::string& HelpFile() const { return FHelpFile; }
    void SetHelpFile(const std::string& Value) { FHelpFile = Value; }
    // Asks OnHelp, then the help system (there is none here: the call then
    // reports false).
    bool HelpCommand(Word Command, Longint Data);
    bool HelpContext(Longint Context) { return HelpCommand(HELP_CONTEXT, Context); }
    // The long hint of the control under the mouse; OnHint fires on change.
    const std::string& Hint() const { return FHint; }
    void SetHint(const std::string& Value);

    // The hint system (HintManager.h): ShowHint False frees the hint
    // window, True makes one of HintWindowClass; HintColor recolours it;
    // HintPause (ms) first cancels a hint that is pending or showing;
    // HintHidePause (ms) is how long a hint shows; CancelHint hides it.
    bool ShowHint() const;
    void SetShowHint(bool Value);
    TColor HintColor() const;
    void SetHintColor(TColor Value);
    Integer HintPause() const;
    void SetHintPause(Integer Value);
    Integer HintHidePause() const;
    void SetHintHidePause(Integer Value);
    void CancelHint();
    THintWindow* HintWindow() const;
    THintManager& Hints() const { return *FHints; }

    // ---- events
    TNotifyEvent OnActivate() const { return FOnActivate; }
    void SetOnActivate(TNotifyEvent Value) { FOnActivate = Value; }
    TNotifyEvent OnDeactivate() const { return FOnDeactivate; }
    void SetOnDeactivate(TNotifyEvent Value) { FOnDeactivate = Value; }
    TExceptionEvent OnException() const { return FOnException; }
    void SetOnException(TExceptionEvent Value) { FOnException = Value; }
    TIdleEvent OnIdle() const { return FOnIdle; }
    void SetOnIdle(TIdleEvent Value) { FOnIdle = Value; }
    THelpEvent OnHelp() const { return FOnHelp; }
    void SetOnHelp(THelpEvent Value) { FOnHelp = Value; }
    TNotifyEvent OnHint() const { return FOnHint; }
    void SetOnHint(TNotifyEvent Value) { FOnHint = Value; }
    TMessageEvent OnMessage() const { return FOnMessage; }
    void SetOnMessage(TMessageEvent Value) { FOnMessage = Value; }
    TNotifyEvent OnMinimize() const { return FOnMinimize; }
    void SetOnMinimize(TNotifyEvent Value) { FOnMinimize = Value; }
    TNotifyEvent OnRestore() const { return FOnRestore; }
    void SetOnRestore(TNotifyEvent Value) { FOnRestore = Value; }
    TShowHintEvent OnShowHint() const { return FOnShowHint; }
    void SetOnShowHint(TShowHintEvent Value) { FOnShowHint = Value; }

    // ---- called by forms
    void DoMinimize();
    void DoRestore();
    void FormDestroyed(TForm* Form);
    // A form's window is about to appear: the fonts are checked now if
    // Initialize left that for later (see there).
    void FormAppearing();

    // Frees every form and returns the settings, events and loop state to
    // those of a new program (for test fixtures).
    void ResetState();

private:
    void FormCreated(TForm* Form);
    void CheckFonts();
    bool ProcessMessage();
    void Idle();
    void IconChanged(TObject* Sender);
    void WndProc(TMessage& Message);
    // Lets the hints see every mouse message a control handles.

    HWND FHandle = 0;
    TForm* FMainForm = nullptr;
    bool FFontsChecked = true;  // false from Initialize until the fonts were checked
    bool FTerminated = false;
    bool FRunning = false;
    int FExitCode = 0;
    std::string FTitle;
    std::unique_ptr<TIcon> FIcon;
    std::string FHelpFile;
    std::string FHint;
    std::unique_ptr<THintManager> FHints;
    TNotifyEvent FOnActivate;
    TNotifyEvent FOnDeactivate;
    TExceptionEvent FOnException;
    TIdleEvent FOnIdle;
    THelpEvent FOnHelp;
    TNotifyEvent FOnHint;
    TMessageEvent FOnMessage;
    TNotifyEvent FOnMinimize;
    TNotifyEvent FOnRestore;
    TShowHintEvent FOnShowHint;
};

// The application object, made on first use and freed at program end
// (among the exit procedures, after those registered later).
TApplication& ApplicationInstance();
// The application object if it was made, else nullptr (never makes it).
TApplication* ExistingApplication();
struct TApplicationRef {
    TApplication* operator->() const { return &ApplicationInstance(); }
    TApplication& operator*() const { return ApplicationInstance(); }
    operator TApplication*() const { return &ApplicationInstance(); }
};
inline constexpr TApplicationRef Application{};

}  // namespace vcl
