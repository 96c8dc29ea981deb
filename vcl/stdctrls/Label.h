// TLabel: a line (or, with WordWrap, a paragraph) of text on its parent,
// without a window of its own, so it never takes the focus. Its caption
// may mark an accelerator with "&": Alt and that letter move the focus to
// FocusControl. With AutoSize it takes the size of its text; Transparent
// lets what lies beneath show between the letters.
#pragma once

#include "vcl/controls/GraphicControl.h"
#include "vcl/controls/WinControl.h"

namespace vcl {

class TLabel : public TGraphicControl {
    VCL_CLASS(TLabel, TGraphicControl)
public:
    explicit TLabel(TComponent* AOwner);

    void Dispatch(TMessage& Message) override;

    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment Value);
    // The label follows its text's size: its width and height without
    // WordWrap, its height for the width it has with it. Left and Top stay.
    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool Value);
    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool Value);
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool Value);
    // Whether "&" marks the accelerator (and is not shown); "&&" shows one.
    bool ShowAccelChar() const { return FShowAccelChar; }
    void SetShowAccelChar(bool Value);
    // The control the accelerator focuses; forgotten when it is freed.
    TWinControl* FocusControl() const { return FFocusControl; }
    void SetFocusControl(TWinControl* Value);

    // The DrawText flags the label's text is laid out with.
    unsigned TextFlags() const;

protected:
    void Paint() override;
    void Loaded() override;
    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    // Sizes the label to its text when AutoSize asks for it.
    void AdjustBounds();

    TAlignment FAlignment = taLeftJustify;
    bool FAutoSize = true;
    bool FWordWrap = false;
    bool FTransparent = false;
    bool FShowAccelChar = true;
    TWinControl* FFocusControl = nullptr;
};

}  // namespace vcl
