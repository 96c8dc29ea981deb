// TBrush: how a canvas fills areas — a solid colour, nothing (clear), a
// hatch, or a pattern bitmap repeated from the canvas's brush origin.
#pragma once

#include <memory>

#include "vcl/classes/TypeInfo.h"
#include "vcl/graphics/Color.h"
#include "vcl/graphics/GraphicsObject.h"

namespace vcl {

class TBitmap;

enum TBrushStyle : Byte {
    bsSolid, bsClear, bsHorizontal, bsVertical, bsFDiagonal, bsBDiagonal, bsCross, bsDiagCross
};
VCL_ENUM(TBrushStyle, bsSolid, bsClear, bsHorizontal, bsVertical, bsFDiagonal, bsBDiagonal, bsCross,
         bsDiagCross)

class TBrush : public TGraphicsObject {
    VCL_CLASS(TBrush, TGraphicsObject)
    TBrush();
    ~TBrush() override;

    TColor Color() const { return FColor; }
    // Giving a clear brush a colour makes it solid again.
    void SetColor(TColor value);
    TBrushStyle Style() const { return FStyle; }
    void SetStyle(TBrushStyle value);
    // The pattern bitmap; when set it is used instead of the colour and
    // style. The brush keeps its own copy of the picture, so the caller's
    // bitmap may be freed afterwards.
    TBitmap* Bitmap() const { return FBitmap.get(); }
    void SetBitmap(const TBitmap* value);

    void Assign(const TPersistent* Source) override;
    // The same from one known to be a brush, with no type test: a canvas
    // copies its drawing objects for every device context it is made for.
    void Assign(const TBrush& Source);

private:
    TColor FColor = clWhite;
    TBrushStyle FStyle = bsSolid;
    std::unique_ptr<TBitmap> FBitmap;  // owned copy
};

}  // namespace vcl
