// TNeatoMeter: progress as a bar that fills a rectangle from one of its four
// sides, inside an optional frame and a sunken or raised bevel. Without a
// picture the done part is ForeColor and the rest BackColor, with the text
// across both in swapped colours; with one (Bitmap) the done part shows it
// stretched or tiled, and the text is written over it transparently.
#pragma once

#include <memory>

#include "Feedback/BarGeometry.h"
#include "Feedback/BarPainter.h"
#include "Feedback/BarPictures.h"
#include "Feedback/MeterBase.h"
#include "vcl/graphics/Bitmap.h"

namespace gadgets {

using vcl::TBitmap;

class TNeatoMeter : public TMeterBase {
    VCL_CLASS(TNeatoMeter, TMeterBase)
public:
    explicit TNeatoMeter(TComponent* AOwner);
    ~TNeatoMeter() override;

    TBevelDepth BevelDepth() const { return FBevelDepth; }
    // Depths beyond 0 ... 10 are brought to the nearer end.
    void SetBevelDepth(int Value);
    TBevelType BevelType() const { return FBevelType; }
    void SetBevelType(TBevelType Value);
    // The meter's own picture; it lives as long as the meter, and any
    // change made to it repaints the meter.
    TBitmap* Bitmap() const { return FBitmap.get(); }
    // Copies Value into the meter's picture; nullptr empties it.
    void SetBitmap(const TBitmap* Value);
    TBitmapDrawStyle BitmapDrawStyle() const { return FBitmapDrawStyle; }
    void SetBitmapDrawStyle(TBitmapDrawStyle Value);
    TMeterDirection Direction() const { return FDirection; }
    void SetDirection(TMeterDirection Value);
    TMeterStyle Style() const { return FStyle; }
    void SetStyle(TMeterStyle Value);
    bool UseFontColor() const { return FUseFontColor; }
    void SetUseFontColor(bool Value);

    // Everything the picture depends on, as the painter takes it.
    TBarLook Look() const;

protected:
    // Composes frame, bevel, bar and text off-screen and copies them in one
    // transfer. There is no fallback: when a bitmap cannot be had, the
    // error goes to the caller after every bitmap has been freed.
    void Paint() override;
    std::optional<vcl::TRect> ValueChangedArea() override;

private:
    void BitmapChanged(TObject* Sender);

    TBevelDepth FBevelDepth = 1;
    TBevelType FBevelType = btInset;
    std::unique_ptr<TBitmap> FBitmap;
    TBitmapDrawStyle FBitmapDrawStyle = dsStretch;
    TMeterDirection FDirection = mdLeftToRight;
    TMeterStyle FStyle = msStandard;
    bool FUseFontColor = false;
    TBarPictures FPictures;
};

}  // namespace gadgets
