/*
 * Sets a frame's published properties and starting look, and fills it from the form text
 * registered for its class. Construction reads no text; InitFrame does that as a separate step.
 */
#include "vcl/forms/Frame.h"

#include "vcl/classes/ClassBuilder.h"
#include "vcl/classes/ClassRegistry.h"
#include "vcl/classes/FormReader.h"

namespace vcl {

VCL_PUBLISH(TFrame) {
    P.Publish("Align");
    // Keep equal to the colour the constructor sets, since a form text may leave out a value that
    // matches its default.
    P.Publish("Color").Default(clBtnFace);
    P.Publish("Enabled");
    P.Publish("Font");
    P.Publish("ParentColor");
    P.Publish("ParentFont");
    P.Publish("ParentShowHint");
    P.Publish("ShowHint");
    P.Publish("TabOrder");
    P.Publish("TabStop");
    P.Publish("Visible");
    P.Publish("OnClick");
    P.Publish("OnDblClick");
    P.Publish("OnEnter");
    P.Publish("OnExit");
    P.Publish("OnMouseDown");
    P.Publish("OnMouseMove");
    P.Publish("OnMouseUp");
}

TFrame::TFrame(TComponent* AOwner) : TWinControl(AOwner) {
    FControlStyle = TControlStyle{csAcceptsControls, csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks};
    // Turned off so the frame keeps its own colour rather than following its parent's.
    SetParentColor(false);
    SetColor(clBtnFace);
    SetBounds(Left(), Top(), 320, 240);
}

// The frame's components are its own: they go before the control's window.
TFrame::~TFrame() { DestroyComponents(); }

void TFrame::InitFrame() {
    // Looked up before anything is read, so a missing text throws with the frame unchanged.
    const auto text = FindFormText(ClassType());
    if (!text) throw EReadError("no stored form is registered for class " + ClassName());
    ReadComponentText(*text, this);
}

void RegisterFrames() { RegisterClasses({TFrame::StaticClass()}); }

}  // namespace vcl
