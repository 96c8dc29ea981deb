// TRadioGroup: a framed group of radio buttons, one per line of Items, of
// which at most one is selected (ItemIndex, -1 for none). A click on an
// item or an arrow key moves the selection; every change of ItemIndex, by
// the user or by code, raises OnClick. The group takes the keyboard focus
// itself and shows it on the selected button's text.
#pragma once

#include <memory>
#include <vector>

#include "vcl/classes/StringList.h"
#include "vcl/stdctrls/ButtonLook.h"
#include "vcl/stdctrls/StdControl.h"

namespace vcl {

class TRadioGroup : public TStdControl {
    VCL_CLASS(TRadioGroup, TStdControl)
public:
    explicit TRadioGroup(TComponent* AOwner);
    ~TRadioGroup() override;

    TStrings* Items() const { return FItems.get(); }
    void SetItems(const TStrings* Value) { FItems->Assign(Value); }
    // -1 selects nothing; an index past the items is taken as -1.
    Integer ItemIndex() const { return FItemIndex; }
    void SetItemIndex(Integer Value);
    Integer Columns() const { return FColumns; }
    // At least 1 and at most 16 columns.
    void SetColumns(Integer Value);

    // Each item's rectangle in client coordinates: the button and its text.
    std::vector<TRect> ItemRects();

protected:
    void Paint() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void KeyDown(Word& Key, TShiftState Shift) override;
    void Loaded() override;

private:
    void ItemsChanged(TObject* Sender);
    int ItemAt(int X, int Y);

    std::unique_ptr<TStringList> FItems;
    Integer FItemIndex = -1;
    Integer FColumns = 1;
};

}  // namespace vcl
