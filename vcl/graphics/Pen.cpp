/*
 * Stores a pen's attributes, notifies the listener when one really changes, and maps pen modes to
 * device codes. Each setter returns early on an unchanged value, so a listener is not called for
 * writes without effect.
 */
#include "vcl/graphics/Pen.h"

#include "vcl/classes/ClassBuilder.h"

namespace vcl {

VCL_PUBLISH(TGraphicsObject) {}

VCL_PUBLISH(TPen) {
    // These defaults match the initial values of the fields in TPen, and the two must be kept in
    // step.
    P.Property("Color", TypeInfoColor(), &TPen::Color, &TPen::SetColor).Default(clBlack);
    P.Property("Mode", &TPen::Mode, &TPen::SetMode).Default(pmCopy);
    P.Property("Style", &TPen::Style, &TPen::SetStyle).Default(psSolid);
    P.Property("Width", &TPen::Width, &TPen::SetWidth).Default(1);
}

// The table is indexed by the enum value, so its order must follow TPenMode: pmXor is 14 and
// yields R2_XORPEN, 7. A value outside the enum falls back to plain copying.
int PenModeToRop2(TPenMode mode) {
    static constexpr int codes[] = {
        R2_BLACK,       R2_WHITE,      R2_NOP,        R2_NOT,         R2_COPYPEN,  R2_NOTCOPYPEN,
        R2_MERGEPENNOT, R2_MASKPENNOT, R2_MERGENOTPEN, R2_MASKNOTPEN, R2_MERGEPEN, R2_NOTMERGEPEN,
        R2_MASKPEN,     R2_NOTMASKPEN, R2_XORPEN,     R2_NOTXORPEN};
    return unsigned(mode) < 16 ? codes[mode] : R2_COPYPEN;
}

void TPen::SetColor(TColor value) {
    if (value == FColor) return;
    FColor = value;
    Changed();
}

void TPen::SetStyle(TPenStyle value) {
    if (value == FStyle) return;
    FStyle = value;
    Changed();
}

void TPen::SetWidth(int value) {
    // Clamped before the comparison, so setting 0 on a pen of width 1 changes nothing.
    if (value < 1) value = 1;
    if (value == FWidth) return;
    FWidth = value;
    Changed();
}

void TPen::SetMode(TPenMode value) {
    if (value == FMode) return;
    FMode = value;
    Changed();
}

void TPen::Assign(const TPersistent* Source) {
    if (auto* p = dynamic_cast<const TPen*>(Source)) {
        Assign(*p);
        return;
    }
    TPersistent::Assign(Source);
}

void TPen::Assign(const TPen& Source) {
    const TPen* p = &Source;
    if (p == this) return;
    // Compared before the fields are overwritten, so that copying several attributes sends one
    // notification at most.
    bool same = FColor == p->FColor && FStyle == p->FStyle && FWidth == p->FWidth && FMode == p->FMode;
    FColor = p->FColor;
    FStyle = p->FStyle;
    FWidth = p->FWidth;
    FMode = p->FMode;
    if (!same) Changed();
}

}  // namespace vcl
