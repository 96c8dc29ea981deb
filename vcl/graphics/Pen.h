// TPen: how a canvas strokes lines and outlines — colour, dash style, width
// and the binary raster operation that combines the pen with the pixels.
#pragma once

#include "vcl/classes/TypeInfo.h"
#include "vcl/graphics/Color.h"
#include "vcl/graphics/GraphicsObject.h"

namespace vcl {

enum TPenStyle : Byte { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame };
VCL_ENUM(TPenStyle, psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame)

// The sixteen binary raster operations, in the class library's order.
enum TPenMode : Byte {
    pmBlack, pmWhite, pmNop, pmNot, pmCopy, pmNotCopy, pmMergePenNot, pmMaskPenNot,
    pmMergeNotPen, pmMaskNotPen, pmMerge, pmNotMerge, pmMask, pmNotMask, pmXor, pmNotXor
};
VCL_ENUM(TPenMode, pmBlack, pmWhite, pmNop, pmNot, pmCopy, pmNotCopy, pmMergePenNot, pmMaskPenNot,
         pmMergeNotPen, pmMaskNotPen, pmMerge, pmNotMerge, pmMask, pmNotMask, pmXor, pmNotXor)

// The device's binary raster operation codes (1 … 16).
constexpr int R2_BLACK = 1, R2_NOTMERGEPEN = 2, R2_MASKNOTPEN = 3, R2_NOTCOPYPEN = 4,
              R2_MASKPENNOT = 5, R2_NOT = 6, R2_XORPEN = 7, R2_NOTMASKPEN = 8, R2_MASKPEN = 9,
              R2_NOTXORPEN = 10, R2_NOP = 11, R2_MERGENOTPEN = 12, R2_COPYPEN = 13,
              R2_MERGEPENNOT = 14, R2_MERGEPEN = 15, R2_WHITE = 16;

// The device code of a pen mode.
int PenModeToRop2(TPenMode mode);

class TPen : public TGraphicsObject {
    VCL_CLASS(TPen, TGraphicsObject)
    TPen() = default;

    TColor Color() const { return FColor; }
    void SetColor(TColor value);
    TPenStyle Style() const { return FStyle; }
    void SetStyle(TPenStyle value);
    int Width() const { return FWidth; }
    // A width below 1 is stored as 1, as the device draws it.
    void SetWidth(int value);
    TPenMode Mode() const { return FMode; }
    void SetMode(TPenMode value);

    void Assign(const TPersistent* Source) override;
    // The same from one known to be a pen, with no type test: a canvas
    // copies its drawing objects for every device context it is made for.
    void Assign(const TPen& Source);

private:
    TColor FColor = clBlack;
    TPenStyle FStyle = psSolid;
    int FWidth = 1;
    TPenMode FMode = pmCopy;
};

}  // namespace vcl
