// TMeterBase: the windowless control that both progress meters build on.
// It holds the meter's amounts (through TMeterValues), its two colours, its
// frame and its text choice, repaints at once whenever a write changes what
// the meter shows, and defines the one text both views draw. It draws
// nothing itself; TPieMeter and TNeatoMeter paint.
#pragma once

#include <optional>
#include <string>

#include "Feedback/MeterValues.h"
#include "vcl/classes/ClassInfo.h"
#include "vcl/controls/ControlTypes.h"
#include "vcl/controls/GraphicControl.h"
#include "vcl/graphics/Color.h"

namespace gadgets {

using vcl::bsNone;
using vcl::clBlue;
using vcl::clWhite;
using vcl::Integer;
using vcl::Longint;
using vcl::TBorderStyle;
using vcl::TColor;
using vcl::TGraphicControl;
using vcl::TMessage;

class TMeterBase : public TGraphicControl {
    VCL_CLASS(TMeterBase, TGraphicControl)
public:
    explicit TMeterBase(TComponent* AOwner);

    TColor BackColor() const { return FBackColor; }
    void SetBackColor(TColor Value);
    // bsNone or bsSingle; any style other than bsNone draws the frame.
    TBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle Value);
    Longint Completed() const { return FValues.Completed(); }
    void SetCompleted(Longint Value);
    TColor ForeColor() const { return FForeColor; }
    void SetForeColor(TColor Value);
    Integer Percent() const { return FValues.Percent(); }
    void SetPercent(Integer Value);
    bool ShowPercent() const { return FShowPercent; }
    void SetShowPercent(bool Value);
    Longint Total() const { return FValues.Total(); }
    void SetTotal(Longint Value);

    // The caption if there is one, else the percentage ("50%") when it is
    // shown, else nothing.
    std::string DisplayText() const;

protected:
    void Dispatch(TMessage& Message) override;
    // The part of the meter a write of its amounts changes on the screen,
    // asked after the write; none when it is not known, and the whole meter
    // is repainted.
    virtual std::optional<vcl::TRect> ValueChangedArea() { return std::nullopt; }

private:
    void CMTextChanged(TMessage& Message);
    void RepaintValue();

    TColor FBackColor = clWhite;
    TBorderStyle FBorderStyle = bsNone;
    TMeterValues FValues;  // Completed, Percent and Total
    TColor FForeColor = clBlue;
    bool FShowPercent = true;
};

}  // namespace gadgets
