// TVisualApp: a non-visual component that puts the application object's
// settings and events on a form, so that a form stores them and applies
// them as it loads. It holds nothing itself: every property reads from and
// writes to Application, with the application's own effects, and freeing
// the component leaves the application as it is.
#pragma once

#include <string>

#include "vcl/classes/Component.h"
#include "vcl/classes/Events.h"
#include "vcl/forms/Application.h"
#include "vcl/graphics/Icon.h"
#include "vcl/system/Utf8.h"

namespace gadgets {

using vcl::Application;
using vcl::Integer;
using vcl::TColor;
using vcl::TComponent;
using vcl::TExceptionEvent;
using vcl::THelpEvent;
using vcl::TIcon;
using vcl::TIdleEvent;
using vcl::TMessageEvent;
using vcl::TNotifyEvent;
using vcl::TShowHintEvent;

class TVisualApp : public TComponent {
    VCL_CLASS(TVisualApp, TComponent)
public:
    // The longest help file name or title a form stores, in characters;
    // longer writes are cut at a character boundary, as the string type of
    // these properties holds no more.
    static constexpr std::size_t kMaxStringLength = 255;

    explicit TVisualApp(TComponent* AOwner) : TComponent(AOwner) {}

    std::string HelpFile() const { return Application->HelpFile(); }
    void SetHelpFile(const std::string& Value) { Application->SetHelpFile(std::string(vcl::Utf8Prefix(Value, kMaxStringLength))); }
    // A new colour recolours the hint window when there is one.
    TColor HintColor() const { return Application->HintColor(); }
    void SetHintColor(TColor Value) { Application->SetHintColor(Value); }
    // Milliseconds the mouse rests before a hint shows; a write first
    // cancels the hint that is pending or showing.
    Integer HintPause() const { return Application->HintPause(); }
    void SetHintPause(Integer Value) { Application->SetHintPause(Value); }
    // The application's own icon object; a write makes it a copy of Value.
    TIcon* Icon() const { return Application->Icon(); }
    void SetIcon(const TIcon* Value) { Application->SetIcon(Value); }
    std::string Title() const { return Application->Title(); }
    void SetTitle(const std::string& Value) { Application->SetTitle(std::string(vcl::Utf8Prefix(Value, kMaxStringLength))); }

    TNotifyEvent OnActivate() const { return Application->OnActivate(); }
    void SetOnActivate(TNotifyEvent Value) { Application->SetOnActivate(Value); }
    TNotifyEvent OnDeactivate() const { return Application->OnDeactivate(); }
    void SetOnDeactivate(TNotifyEvent Value) { Application->SetOnDeactivate(Value); }
    TExceptionEvent OnException() const { return Application->OnException(); }
    void SetOnException(TExceptionEvent Value) { Application->SetOnException(Value); }
    TIdleEvent OnIdle() const { return Application->OnIdle(); }
    void SetOnIdle(TIdleEvent Value) { Application->SetOnIdle(Value); }
    THelpEvent OnHelp() const { return Application->OnHelp(); }
    void SetOnHelp(THelpEvent Value) { Application->SetOnHelp(Value); }
    TNotifyEvent OnHint() const { return Application->OnHint(); }
    void SetOnHint(TNotifyEvent Value) { Application->SetOnHint(Value); }
    TMessageEvent OnMessage() const { return Application->OnMessage(); }
    void SetOnMessage(TMessageEvent Value) { Application->SetOnMessage(Value); }
    TNotifyEvent OnMinimize() const { return Application->OnMinimize(); }
    void SetOnMinimize(TNotifyEvent Value) { Application->SetOnMinimize(Value); }
    TNotifyEvent OnRestore() const { return Application->OnRestore(); }
    void SetOnRestore(TNotifyEvent Value) { Application->SetOnRestore(Value); }
    TShowHintEvent OnShowHint() const { return Application->OnShowHint(); }
    void SetOnShowHint(TShowHintEvent Value) { Application->SetOnShowHint(Value); }
};

}  // namespace gadgets
