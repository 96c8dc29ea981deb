#include "vcl/forms/Application.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <new>

#include "vcl/backend/BackendSelection.h"
#include "vcl/classes/ClassBuilder.h"
#include "vcl/classes/FormReader.h"
#include "vcl/controls/ControlInput.h"
#include "vcl/forms/ExitProcs.h"
#include "vcl/forms/HintManager.h"
#include "vcl/forms/Screen.h"
#include "vcl/graphics/text/FontEngine.h"
#include "vcl/graphics/text/SystemFontConfig.h"
#include "vcl/windows/MessageLoop.h"
#include "vcl/windows/MessageQueue.h"
#include "vcl/windows/WindowHandles.h"
#include "vcl/windows/WindowSurface.h"
#include "vcl/windows/WindowTree.h"

namespace vcl {

namespace {

// The one application object, from its construction to its destruction.
TApplication* gInstance = nullptr;

std::string DefaultTitle() {
#ifdef __GLIBC__
    return program_invocation_short_name ? program_invocation_short_name : "";
#else
    return std::string();
#endif
}

void DispatchException(TObject* Sender) {
    if (gInstance) gInstance->HandleException(Sender);
}

// The part after '|' when a hint has a short and a long form.
std::string LongHint(const std::string& hint) {
    auto bar = hint.find('|');
    return bar == std::string::npos ? hint : hint.substr(bar + 1);
}

// Whether a message loop has run in this process: an exception that leaves
// main before that ended a start-up, one after it ended a program.
bool gLoopStarted = false;

// What ends a program that an exception leaves (the units' start-up or the
// creation of its forms failed, the main form could not be shown): one
// line, status 1, and no teardown, for the objects it would tear down are
// what failed. Nothing here allocates, since running out of memory is the
// likeliest way to get here.
[[noreturn]] void EndOnUncaughtException() {
    const char* what = "an unknown exception";
    bool memory = false;
    std::exception_ptr e = std::current_exception();
    if (!e) {
        // Ended while an exception could not even be made or thrown: with
        // no memory left for a small block, that is the reason.
        what = "no exception could be raised";
        if (void* probe = std::malloc(1024 * 1024))
            std::free(probe);
        else
            memory = true;
    } else {
        try {
            std::rethrow_exception(e);
        } catch (const std::bad_alloc& ex) {
            memory = true;
            what = ex.what();
        } catch (const std::exception& ex) {
            what = ex.what();
        } catch (...) {
        }
    }
    if (memory)
        std::fprintf(stderr, "out of memory while %s: %s\n", gLoopStarted ? "running" : "starting", what);
    else
        std::fprintf(stderr, "%s: %s\n", gLoopStarted ? "ended by an error" : "cannot start", what);
    std::fflush(stderr);
    std::_Exit(1);
}

// In place from the program's load on, so that even the units' start-up
// before Initialize ends this way.
[[maybe_unused]] const bool gEndInstalled = (std::set_terminate(&EndOnUncaughtException), true);

std::vector<bool> MaskBits(const TIcon& icon) {
    std::vector<bool> bits(icon.Mask().size());
    for (std::size_t i = 0; i < bits.size(); ++i) bits[i] = icon.Mask()[i] != 0;
    return bits;
}

}  // namespace

VCL_PUBLISH(TApplication) {}

TApplication::TApplication(TComponent* AOwner)
    : TComponent(AOwner), FTitle(DefaultTitle()), FIcon(std::make_unique<TIcon>()) {
    FIcon->SetOnChange(TNotifyEvent(this, &TApplication::IconChanged));
    FHandle = AllocateHWnd(TWndMethod(this, &TApplication::WndProc));
    TWindowTree::Instance().SetApplicationWindow(FHandle);
    SetDispatchExceptionHandler(&DispatchException);
    FHints = std::make_unique<THintManager>(*this);
    // Last, so that a constructor that throws leaves no instance behind.
    if (!gInstance) gInstance = this;
}

TApplication::~TApplication() {
    for (int i = ComponentCount() - 1; i >= 0; --i)
        if (auto* f = dynamic_cast<TForm*>(Components(i))) f->BeforeDestruction();
    DestroyComponents();
    FHints.reset();
    SetDispatchExceptionHandler(nullptr);
    TWindowTree::Instance().SetApplicationWindow(0);
    DeallocateHWnd(FHandle);
    if (gInstance == this) gInstance = nullptr;
}

void TApplication::Initialize() {
    if (!HasBackend()) InitializeBackend();
    // With the font set-up still being read beside the window system's
    // start, the check waits for the first form about to appear: the read
    // goes on while the forms and their windows are made.
    FFontsChecked = false;
    if (!IsReadingSystemFontConfig()) CheckFonts();
}

void TApplication::FormAppearing() { CheckFonts(); }

void TApplication::CheckFonts() {
    if (FFontsChecked) return;
    FFontsChecked = true;
    // A program that cannot draw a letter would show forms without their
    // text and fail at every paint; better to say so once and stop.
    const std::string noFonts = FontsUnavailableReason();
    if (!noFonts.empty()) {
        std::fprintf(stderr, "%s\n", noFonts.c_str());
        std::exit(1);
    }
}

void TApplication::FormCreated(TForm* Form) {
    // The form is freed when its stored form cannot be read.
    std::unique_ptr<TForm> pending(Form);
    if (!Form->FormRead() && FindFormText(Form->ClassType())) Form->InitForm();
    pending.release();
    if (!FMainForm) FMainForm = Form;
}

TForm* TApplication::CreateForm(TClass FormClass) {
    if (!FormClass || !FormClass->InheritsFrom(TForm::StaticClass()))
        throw EInvalidOperation(std::string("cannot create a form of class ") +
                                (FormClass ? FormClass->ClassName() : std::string("nil")));
    auto* form = static_cast<TForm*>(FormClass->Create(this));
    FormCreated(form);
    return form;
}

void TApplication::FormDestroyed(TForm* Form) {
    if (Form == FMainForm) FMainForm = nullptr;
}

void TApplication::Run() {
    // A main form that cannot be shown leaves Run with its exception: the
    // program has not started, and a loop without its window would run on
    // unseen.
    if (FMainForm) FMainForm->Show();
    FRunning = true;
    gLoopStarted = true;
    while (!FTerminated) {
        try {
            HandleMessage();
        } catch (...) {
            HandleException(this);
        }
    }
    FRunning = false;
}

void TApplication::Terminate() { PostQuitMessage(0); }

bool TApplication::ProcessMessage() {
    TMsg msg;
    if (!PeekMessage(msg, 0, 0, 0, PM_REMOVE)) return false;
    if (msg.message == WM_QUIT) {
        FTerminated = true;
        FExitCode = int(msg.wParam);
        return true;
    }
    bool handled = false;
    if (FOnMessage) FOnMessage(msg, handled);
    if (!handled && !(FHints && FHints->IsHintMsg(msg))) {
        TranslateMessage(msg);
        DispatchMessage(msg);
    }
    return true;
}

void TApplication::ProcessMessages() {
    while (ProcessMessage()) {
    }
    TWindowTree::Instance().PresentAll();
}

void TApplication::HandleMessage() {
    if (!ProcessMessage()) Idle();
}

void TApplication::Idle() {
    TWindowTree& tree = TWindowTree::Instance();
    tree.PresentAll();
    std::string hint;
    for (TControl* c = TControlInput::Instance().MouseControl(); c; c = c->Parent())
        if (!c->Hint().empty()) {
            hint = LongHint(c->Hint());
            break;
        }
    SetHint(hint);
    if (FHints) FHints->Idle();
    bool done = true;
    if (FOnIdle) FOnIdle(this, done);
    if (done) WaitMessage();
}

void TApplication::HandleException(TObject* Sender) {
    auto report = [&](const Exception& e) {
        if (FOnException) {
            try {
                FOnException(Sender, e);
            } catch (const std::exception& inner) {
                std::fprintf(stderr, "%s\n", inner.what());
            } catch (...) {
                std::fprintf(stderr, "unknown exception\n");
            }
        } else {
            ShowException(e);
        }
    };
    try {
        throw;
    } catch (const Exception& e) {
        report(e);
    } catch (const std::bad_alloc&) {
        report(EOutOfResources("out of memory"));
    } catch (const std::exception& e) {
        report(Exception(e.what()));
    } catch (...) {
        report(Exception("unknown exception"));
    }
}

void TApplication::ShowException(const Exception& E) {
    std::string msg = E.Message();
    while (!msg.empty() && (msg.back() == '\n' || msg.back() == '.')) msg.pop_back();
    std::fprintf(stderr, "%s: %s.\n", FTitle.c_str(), msg.c_str());
}

void TApplication::Minimize() {
    if (FMainForm && FMainForm->Surface()) CurrentBackend().MinimizeWindow(FMainForm->Surface()->Window);
}

void TApplication::Restore() {
    if (FMainForm && FMainForm->Surface()) CurrentBackend().RestoreWindow(FMainForm->Surface()->Window);
}

void TApplication::DoMinimize() {
    if (FOnMinimize) FOnMinimize(this);
}

void TApplication::DoRestore() {
    if (FOnRestore) FOnRestore(this);
}

bool TApplication::Active() const { return TWindowTree::Instance().ApplicationActive(); }

void TApplication::SetIcon(const TIcon* Value) { FIcon->Assign(Value); }

// Runs for every change of the icon, also when a stored form reads a new
// picture straight into it.
void TApplication::IconChanged(TObject*) {
    if (!HasBackend()) return;
    for (int i = 0; i < Screen->FormCount(); ++i) {
        TForm* f = Screen->Forms(i);
        if (!f->Surface()) continue;
        if (!FIcon->Empty()) CurrentBackend().SetWindowIcon(f->Surface()->Window, FIcon->Image(), MaskBits(*FIcon));
        if (f->WindowState() == wsMinimized) f->Invalidate();
    }
}

bool TApplication::HelpCommand(Word Command, Longint Data) {
    bool callHelp = true;
    bool result = false;
    if (FOnHelp) result = FOnHelp(Command, Data, callHelp);
    // There is no help viewer to hand the file to, so a call that is still
    // wanted reports failure.
    if (callHelp) result = false;
    return result;
}

void TApplication::SetHint(const std::string& Value) {
    if (FHint == Value) return;
    FHint = Value;
    if (FOnHint) FOnHint(this);
}

bool TApplication::ShowHint() const { return FHints->ShowHint(); }
void TApplication::SetShowHint(bool Value) { FHints->SetShowHint(Value); }
TColor TApplication::HintColor() const { return FHints->HintColor(); }
void TApplication::SetHintColor(TColor Value) { FHints->SetHintColor(Value); }
Integer TApplication::HintPause() const { return FHints->HintPause(); }
void TApplication::SetHintPause(Integer Value) { FHints->SetHintPause(Value); }
Integer TApplication::HintHidePause() const { return FHints->HintHidePause(); }
void TApplication::SetHintHidePause(Integer Value) { FHints->SetHintHidePause(Value); }
void TApplication::CancelHint() { FHints->CancelHint(); }
THintWindow* TApplication::HintWindow() const { return FHints->HintWindow(); }

void TApplication::WndProc(TMessage& Message) {
    if (Message.Msg == WM_ACTIVATEAPP) {
        if (Message.WParam) {
            if (FOnActivate) FOnActivate(this);
        } else if (FOnDeactivate) {
            FOnDeactivate(this);
        }
    }
}

void TApplication::ResetState() {
    for (int i = ComponentCount() - 1; i >= 0; --i)
        if (auto* f = dynamic_cast<TForm*>(Components(i))) f->BeforeDestruction();
    DestroyComponents();
    TMessageQueue::Instance().DiscardMessages();
    FMainForm = nullptr;
    FFontsChecked = true;
    FTerminated = false;
    FRunning = false;
    FExitCode = 0;
    FTitle = DefaultTitle();
    // Emptied in place: whoever holds the icon object keeps a live one.
    TIcon empty;
    FIcon->Assign(&empty);
    FHelpFile.clear();
    FHint.clear();
    FOnActivate = nullptr;
    FOnDeactivate = nullptr;
    FOnException = nullptr;
    FOnIdle = nullptr;
    FOnHelp = nullptr;
    FOnHint = nullptr;
    FOnMessage = nullptr;
    FOnMinimize = nullptr;
    FOnRestore = nullptr;
    FOnShowHint = nullptr;
    FHints->Reset();
}

namespace {
void DoneApplication() { delete gInstance; }
}  // namespace

TApplication* ExistingApplication() { return gInstance; }

TApplication& ApplicationInstance() {
    if (!gInstance) {
        // The constructor makes the new object the instance.
        [[maybe_unused]] auto* app = new TApplication(nullptr);
        AddExitProc(&DoneApplication);
    }
    return *gInstance;
}

}  // namespace vcl
