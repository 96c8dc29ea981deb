/*
 * Draws a captioned frame and keeps aligned children clear of it. AlignControls shrinks the free
 * rectangle before the container places the children in it. Paint fills the client area first, so
 * that the frame and caption land on top.
 */
#include "vcl/stdctrls/GroupBox.h"

#include <algorithm>

#include "vcl/classes/ClassBuilder.h"
#include "vcl/stdctrls/ButtonLook.h"

namespace vcl {

VCL_PUBLISH(TGroupBox) {
    P.Publish("Align");
    P.Publish("Caption");
    P.Publish("Color");
    P.Publish("DragCursor");
    P.Publish("DragMode");
    P.Publish("Enabled");
    P.Publish("Font");
    P.Publish("ParentColor");
    P.Publish("ParentFont");
    P.Publish("ParentShowHint");
    P.Publish("PopupMenu");
    P.Publish("ShowHint");
    P.Publish("TabOrder");
    P.Publish("TabStop");
    P.Publish("Visible");
    P.Publish("OnClick");
    P.Publish("OnDblClick");
    P.Publish("OnDragDrop");
    P.Publish("OnDragOver");
    P.Publish("OnEndDrag");
    P.Publish("OnEnter");
    P.Publish("OnExit");
    P.Publish("OnMouseDown");
    P.Publish("OnMouseMove");
    P.Publish("OnMouseUp");
}

TGroupBox::TGroupBox(TComponent* AOwner) : TContainer(AOwner) {
    SetParentColor(true);
    SetBounds(Left(), Top(), 185, 105);
}

void TGroupBox::AlignControls(TControl* AControl, TRect& Rect) {
    // Inside the frame: below the caption's line and the two-pixel groove.
    TCanvas measure;
    measure.SetFont(Font());
    // The cap keeps Top from passing Bottom in a box shorter than one line: with Top 0, Bottom 10
    // and a text height of 16, Top becomes 10.
    Rect.Top = Integer(std::min<int>(Rect.Top + measure.TextHeight("0"), Rect.Bottom));
    Rect = InsetRect(Rect, 2, 2);
    TContainer::AlignControls(AControl, Rect);
}

void TGroupBox::Paint() {
    TCanvas& C = *Canvas();
    const TRect R = ClientRect();
    C.SetFont(Font());
    C.Brush()->SetColor(Color());
    C.Brush()->SetStyle(bsSolid);
    C.FillRect(R);
    // The grey has to follow SetFont above, which would put the control's own text colour back.
    if (!Enabled()) C.Font()->SetColor(clGrayText);
    DrawGroupFrame(C, R, Caption(), Color());
}

}  // namespace vcl
