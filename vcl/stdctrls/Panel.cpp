/*
 * Paints nested frames around a filled area with a caption, and keeps aligned children inside
 * those frames. Paint works from the edge inward: line, outer bevel, border band, inner bevel,
 * then fill and text, with each frame shrinking the rectangle left for the next. FrameWidth adds
 * up the same layers for AlignControls, so the two must change together. Setters that alter a
 * layer go through FrameChanged, which lays out the children again and repaints.
 */
#include "vcl/stdctrls/Panel.h"

#include <algorithm>

#include "vcl/classes/ClassBuilder.h"
#include "vcl/stdctrls/ButtonLook.h"

namespace vcl {

VCL_PUBLISH(TPanel) {
    P.Publish("Align");
    P.Property("Alignment", &TPanel::Alignment, &TPanel::SetAlignment).Default(taCenter);
    P.Property("BevelInner", &TPanel::BevelInner, &TPanel::SetBevelInner).Default(bvNone);
    P.Property("BevelOuter", &TPanel::BevelOuter, &TPanel::SetBevelOuter).Default(bvRaised);
    P.Property("BevelWidth", &TPanel::BevelWidth, &TPanel::SetBevelWidth).Default(1);
    P.Property("BorderWidth", &TPanel::BorderWidth, &TPanel::SetBorderWidth).Default(0);
    P.Property("BorderStyle", TypeInfoBorderStyle(), &TPanel::BorderStyle, &TPanel::SetBorderStyle).Default(bsNone);
    P.Publish("Caption");
    P.Publish("Color").Default(clBtnFace);
    P.Publish("DragCursor");
    P.Publish("DragMode");
    P.Publish("Enabled");
    P.Publish("Font");
    P.Publish("ParentColor").Default(false);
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

TPanel::TPanel(TComponent* AOwner) : TContainer(AOwner) {
    SetParentColor(false);
    SetColor(clBtnFace);
    SetBounds(Left(), Top(), 185, 41);
}

void TPanel::SetAlignment(TAlignment Value) {
    if (Value == FAlignment) return;
    FAlignment = Value;
    Invalidate();
}

void TPanel::SetBevelInner(TBevelCut Value) {
    if (Value == FBevelInner) return;
    FBevelInner = Value;
    FrameChanged();
}

void TPanel::SetBevelOuter(TBevelCut Value) {
    if (Value == FBevelOuter) return;
    FBevelOuter = Value;
    FrameChanged();
}

void TPanel::SetBevelWidth(Integer Value) {
    // Clamping comes before the comparison, so asking for 0 when the width is already 1 causes no
    // new layout or repaint.
    Value = std::clamp<Integer>(Value, 1, 255);
    if (Value == FBevelWidth) return;
    FBevelWidth = Value;
    FrameChanged();
}

void TPanel::SetBorderWidth(Integer Value) {
    Value = std::clamp<Integer>(Value, 0, 255);
    if (Value == FBorderWidth) return;
    FBorderWidth = Value;
    FrameChanged();
}

void TPanel::SetBorderStyle(TBorderStyle Value) {
    // Any style other than bsSingle counts as bsNone, so FBorderStyle holds one of these two.
    if (Value != bsSingle) Value = bsNone;
    if (Value == FBorderStyle) return;
    FBorderStyle = Value;
    FrameChanged();
}

void TPanel::FrameChanged() {
    Realign();
    Invalidate();
}

// A bevel counts only when it is shown, and both share one width. With a border of 3, the single
// line and two bevels of 2 the sum is 3 + 1 + 2 + 2 = 8; a new panel has 1, from its outer bevel.
int TPanel::FrameWidth() const {
    int width = FBorderWidth + (FBorderStyle == bsSingle ? 1 : 0);
    if (FBevelOuter != bvNone) width += FBevelWidth;
    if (FBevelInner != bvNone) width += FBevelWidth;
    return width;
}

void TPanel::AlignControls(TControl* AControl, TRect& Rect) {
    Rect = InsetRect(Rect, FrameWidth(), FrameWidth());
    TContainer::AlignControls(AControl, Rect);
}

namespace {
// Draws one bevel and leaves R as the area inside it; bvNone leaves R alone. Raised puts the light
// colour on the top and left edges and the shadow on the bottom and right; lowered swaps them.
void Bevel(TCanvas& C, TRect& R, TBevelCut Cut, int Width) {
    if (Cut == bvNone) return;
    const bool raised = Cut == bvRaised;
    Frame3D(C, R, raised ? clBtnHighlight : clBtnShadow, raised ? clBtnShadow : clBtnHighlight, Width);
}
}  // namespace

void TPanel::Paint() {
    TCanvas& C = *Canvas();
    TRect R = ClientRect();
    if (FBorderStyle == bsSingle) Frame3D(C, R, clWindowFrame, clWindowFrame, 1);
    Bevel(C, R, FBevelOuter, FBevelWidth);
    Frame3D(C, R, Color(), Color(), FBorderWidth);
    Bevel(C, R, FBevelInner, FBevelWidth);
    C.Brush()->SetColor(Color());
    C.Brush()->SetStyle(bsSolid);
    C.FillRect(R);
    const std::string caption = Caption();
    if (caption.empty()) return;
    C.SetFont(Font());
    C.Brush()->SetStyle(bsClear);
    // DT_VCENTER takes effect only together with DT_SINGLELINE, so the caption does not wrap.
    unsigned flags = DT_EXPANDTABS | DT_SINGLELINE | DT_VCENTER;
    flags |= FAlignment == taCenter ? DT_CENTER : FAlignment == taRightJustify ? DT_RIGHT : DT_LEFT;
    if (Enabled()) DrawText(&C, caption.c_str(), int(caption.size()), &R, flags);
    else DrawDisabledText(C, caption, R, flags);
}

}  // namespace vcl
