// TImage: a windowless control that shows a picture (a bitmap or an icon),
// at its top-left corner, centred or stretched to the control; with
// AutoSize it takes the picture's size. A hidden image is simply a picture
// kept on a form for code to use.
#pragma once

#include <memory>

#include "vcl/controls/GraphicControl.h"
#include "vcl/graphics/Picture.h"

namespace vcl {

class TImage : public TGraphicControl {
    VCL_CLASS(TImage, TGraphicControl)
public:
    explicit TImage(TComponent* AOwner);
    ~TImage() override;

    TPicture* Picture() const { return FPicture.get(); }
    void SetPicture(const TPicture* Value) { FPicture->Assign(Value); }
    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool Value);
    bool Stretch() const { return FStretch; }
    void SetStretch(bool Value);
    bool Center() const { return FCenter; }
    void SetCenter(bool Value);

    // Where the picture lands in the control's client area.
    TRect DestRect() const;

protected:
    void Paint() override;

private:
    void PictureChanged(TObject* Sender);
    void AdjustSize();

    std::unique_ptr<TPicture> FPicture;
    bool FAutoSize = false;
    bool FStretch = false;
    bool FCenter = false;
};

}  // namespace vcl
