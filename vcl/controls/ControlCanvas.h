// TControlCanvas: the canvas of a control. During a paint it draws through
// the paint's device context (clipped to what is invalid); at any other
// time it draws straight onto the control's visible part of its window's
// picture, and what it draws is presented at the loop's next turn.
#pragma once

#include <vector>

#include "vcl/graphics/Canvas.h"
#include "vcl/system/ScopeExit.h"

namespace vcl {

class TControl;

class TControlCanvas : public TCanvas {
public:
    explicit TControlCanvas(TControl* Control);

    TControl* Control() const { return FControl; }
    // Takes the target, origin and clip of DC for a paint, until EndPaint.
    void BeginPaint(HDC DC);
    void EndPaint();
    // A control's paint: Paint draws on this canvas with DC's target, and
    // the canvas lets go of DC however Paint ends.
    template <class F>
    void PaintOn(HDC DC, F&& Paint) {
        BeginPaint(DC);
        TScopeExit end([this] { EndPaint(); });
        Paint();
    }
    bool Painting() const { return !FSaved.empty(); }
    // Outside a paint: points the canvas at the control's visible part of
    // its window now (nothing when the control is not showing).
    void Acquire();

private:
    struct TSaved {
        TPixelBuffer* Target;
        TPoint Origin;
        TRegion Clip;
    };
    void Drawn(TObject* Sender);

    TControl* FControl;
    std::vector<TSaved> FSaved;
};

}  // namespace vcl
