/*
 * Shows a list of strings as radio buttons inside a frame and lets the mouse, the arrow keys or
 * code choose one. User input ends in SetItemIndex, which checks the index, repaints and raises
 * the click. ItemRects supplies the geometry for both Paint and ItemAt, so a press hits the item
 * drawn there. The list reports its edits to ItemsChanged, which drops a selection that lies past
 * the end.
 */
#include "vcl/stdctrls/RadioGroup.h"

#include <algorithm>

#include "vcl/classes/ClassBuilder.h"

namespace vcl {

VCL_PUBLISH(TRadioGroup) {
    P.Publish("Align");
    P.Publish("Caption");
    P.Publish("Color");
    P.Property("Columns", &TRadioGroup::Columns, &TRadioGroup::SetColumns).Default(1);
    P.Publish("DragCursor");
    P.Publish("DragMode");
    P.Publish("Enabled");
    P.Publish("Font");
    P.Property("ItemIndex", &TRadioGroup::ItemIndex, &TRadioGroup::SetItemIndex).Default(-1);
    P.Property("Items", &TRadioGroup::Items, &TRadioGroup::SetItems);
    P.Publish("ParentColor");
    P.Publish("ParentFont");
    P.Publish("ParentShowHint");
    P.Publish("PopupMenu");
    P.Publish("ShowHint");
    P.Publish("TabOrder");
    P.Publish("TabStop").Default(true);
    P.Publish("Visible");
    P.Publish("OnClick");
    P.Publish("OnDragDrop");
    P.Publish("OnDragOver");
    P.Publish("OnEndDrag");
    P.Publish("OnEnter");
    P.Publish("OnExit");
}

TRadioGroup::TRadioGroup(TComponent* AOwner) : TStdControl(AOwner), FItems(std::make_unique<TStringList>()) {
    // csClickEvents is left out because the click is raised from SetItemIndex when the selection
    // changes, not by the mouse press itself.
    FControlStyle = TControlStyle{csSetCaption, csOpaque, csDoubleClicks};
    FItems->SetOnChange(TNotifyEvent(this, &TRadioGroup::ItemsChanged));
    SetBounds(Left(), Top(), 185, 105);
}

// The handler is detached before the members go, so that the list cannot call back into a
// half-destroyed group.
TRadioGroup::~TRadioGroup() { FItems->SetOnChange(nullptr); }

void TRadioGroup::SetItemIndex(Integer Value) {
    // While a form is read the items may come after the index: keep it.
    if (!ComponentState().Contains(csLoading) && (Value < -1 || Value >= FItems->Count())) Value = -1;
    // Catches values below -1 during loading, when the check above is skipped. With three items, 5
    // normally becomes -1 but is kept while loading until Loaded tests it.
    if (Value < -1) Value = -1;
    if (Value == FItemIndex) return;
    FItemIndex = Value;
    Invalidate();
    if (!ComponentState().Contains(csLoading)) Click();
}

void TRadioGroup::SetColumns(Integer Value) {
    Value = std::clamp<Integer>(Value, 1, 16);
    if (Value == FColumns) return;
    FColumns = Value;
    Invalidate();
}

void TRadioGroup::Loaded() {
    TStdControl::Loaded();
    // Written to the field directly, so dropping a stale index here raises no click.
    if (FItemIndex >= FItems->Count()) FItemIndex = -1;
}

void TRadioGroup::ItemsChanged(TObject*) {
    if (!ComponentState().Contains(csLoading) && FItemIndex >= FItems->Count()) FItemIndex = -1;
    Invalidate();
}

std::vector<TRect> TRadioGroup::ItemRects() {
    Canvas()->SetFont(Font());
    const int textH = Canvas()->TextHeight("0");
    return RadioItemRects(Width(), Height(), textH, FItems->Count(), FColumns);
}

int TRadioGroup::ItemAt(int X, int Y) {
    std::vector<TRect> rects = ItemRects();
    for (std::size_t i = 0; i < rects.size(); ++i)
        if (rects[i].Contains(Point(X, Y))) return int(i);
    return -1;
}

void TRadioGroup::Paint() {
    TCanvas& C = *Canvas();
    const TRect R = ClientRect();
    C.SetFont(Font());
    C.Brush()->SetColor(Color());
    C.Brush()->SetStyle(bsSolid);
    C.FillRect(R);
    DrawGroupFrame(C, R, Caption(), Color());

    std::vector<TRect> rects = ItemRects();
    const int textH = C.TextHeight("0");
    for (std::size_t i = 0; i < rects.size(); ++i) {
        const TRect& item = rects[i];
        const int glyphY = item.Top + (item.Height() - RadioGlyphSize) / 2;
        DrawRadioGlyph(C, item.Left, glyphY, int(i) == FItemIndex, Enabled());
        const std::string text = FItems->Get(int(i));
        const int textX = item.Left + RadioGlyphSize + GlyphTextGap;
        const int textY = item.Top + (item.Height() - textH) / 2;
        C.Font()->SetColor(Enabled() ? Font()->Color() : clGrayText);
        C.Brush()->SetStyle(bsClear);
        // With nothing selected the first item carries the focus mark, so the keyboard focus stays
        // visible.
        const bool focusedItem = Focused() && (int(i) == FItemIndex || (FItemIndex < 0 && i == 0));
        DrawGlyphCaption(C, item, textX, textY, textH, text, focusedItem);
    }
}

void TRadioGroup::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TStdControl::MouseDown(Button, Shift, X, Y);
    if (Button == mbLeft && Enabled()) {
        const int index = ItemAt(X, Y);
        if (index >= 0) SetItemIndex(Integer(index));
    }
}

void TRadioGroup::KeyDown(Word& Key, TShiftState Shift) {
    TStdControl::KeyDown(Key, Shift);
    const int count = FItems->Count();
    if (count == 0 || !Enabled()) return;
    // Rounded up: seven items in three columns give (7 + 2) / 3 = 3 per column. Right from item 3
    // goes to 6; from item 4 it would reach 7, which is out of range, so the selection stays.
    const int perColumn = (count + FColumns - 1) / FColumns;
    int next = FItemIndex;
    switch (Key) {
        // Up and Down wrap round the ends; with no selection Up starts at the last item and Down
        // at the first.
        case VK_UP: next = FItemIndex <= 0 ? count - 1 : FItemIndex - 1; break;
        case VK_DOWN: next = FItemIndex < 0 || FItemIndex >= count - 1 ? 0 : FItemIndex + 1; break;
        case VK_LEFT: next = FItemIndex < 0 ? 0 : FItemIndex - perColumn; break;
        case VK_RIGHT: next = FItemIndex < 0 ? 0 : FItemIndex + perColumn; break;
        default: return;
    }
    // Sideways moves stop at the first and last columns.
    if (next < 0 || next >= count) next = FItemIndex;
    // The arrow is used up even when the selection stays put; SetItemIndex then returns without a
    // click.
    Key = 0;
    SetItemIndex(Integer(next));
}

}  // namespace vcl
