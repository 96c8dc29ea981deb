/*
 * Publishes the properties of TVisualApp by pairing each published name with a getter and a setter
 * of the class. A value loaded from a form passes through the setter to Application, and storing
 * reads it back through the getter. Two instances would therefore show the same settings, and the
 * last write wins.
 */
#include "VisApp/VisualApp.h"

#include "vcl/classes/ClassBuilder.h"
#include "vcl/classes/TypeInfo.h"
#include "vcl/graphics/Color.h"

using namespace vcl;

namespace gadgets {

namespace {
const TTypeInfo* TypeInfoShortString() {
    // Built on the first call and kept until the program ends, so the returned raw pointer stays
    // valid and both text properties share it. The setters cut with the same constant: a
    // 300-character Title keeps 255.
    static const auto info = TTypeInfo::String("string", TVisualApp::kMaxStringLength);
    return info.get();
}
}  // namespace

// No property declares a default: a form always stores what it holds, so
// loading it sets the application whatever the application held before.
VCL_PUBLISH(TVisualApp) {
    // The accessors' std::string carries no length limit, so the type is passed explicitly.
    P.Property("HelpFile", TypeInfoShortString(), &TVisualApp::HelpFile, &TVisualApp::SetHelpFile);
    P.Property("HintColor", TypeInfoColor(), &TVisualApp::HintColor, &TVisualApp::SetHintColor);
    P.Property("HintPause", &TVisualApp::HintPause, &TVisualApp::SetHintPause);
    P.Property("Icon", &TVisualApp::Icon, &TVisualApp::SetIcon);
    P.Property("Title", TypeInfoShortString(), &TVisualApp::Title, &TVisualApp::SetTitle);
    P.Property("OnActivate", &TVisualApp::OnActivate, &TVisualApp::SetOnActivate);
    P.Property("OnDeactivate", &TVisualApp::OnDeactivate, &TVisualApp::SetOnDeactivate);
    P.Property("OnException", &TVisualApp::OnException, &TVisualApp::SetOnException);
    P.Property("OnIdle", &TVisualApp::OnIdle, &TVisualApp::SetOnIdle);
    P.Property("OnHelp", &TVisualApp::OnHelp, &TVisualApp::SetOnHelp);
    P.Property("OnHint", &TVisualApp::OnHint, &TVisualApp::SetOnHint);
    P.Property("OnMessage", &TVisualApp::OnMessage, &TVisualApp::SetOnMessage);
    P.Property("OnMinimize", &TVisualApp::OnMinimize, &TVisualApp::SetOnMinimize);
    P.Property("OnRestore", &TVisualApp::OnRestore, &TVisualApp::SetOnRestore);
    P.Property("OnShowHint", &TVisualApp::OnShowHint, &TVisualApp::SetOnShowHint);
}

}  // namespace gadgets
