/*
 * Publishes the font's properties and carries out its changes. Each setter returns early on an
 * equal value and otherwise stores it and calls Changed, so listeners hear of real changes only.
 * Size has no field: it is worked out from FHeight and FPixelsPerInch, and setting it goes through
 * SetHeight.
 */
#include "vcl/graphics/Font.h"

#include <cstdlib>

#include "vcl/classes/ClassBuilder.h"

namespace vcl {

// Height is what a form stores; Size is its other view and never stored.
VCL_PUBLISH(TFont) {
    P.Property("Color", TypeInfoColor(), &TFont::Color, &TFont::SetColor);
    P.Property("Height", &TFont::Height, &TFont::SetHeight);
    P.Property("Name", &TFont::Name, &TFont::SetName);
    P.Property("Pitch", &TFont::Pitch, &TFont::SetPitch).Default(fpDefault);
    P.Property("Size", &TFont::Size, &TFont::SetSize).Stored(false);
    P.Property("Style", &TFont::Style, &TFont::SetStyle);
}

namespace {
// a * b / c rounded to nearest, halves away from zero, as the device's
// MulDiv does.
int MulDiv(int a, int b, int c) {
    if (c == 0) return -1;
    long long n = (long long)a * b;
    // Adding half the divisor before dividing rounds to nearest. For -13 * 72 / 96: (1872 + 96) /
    // 192 = 10, and the sign put back gives -10.
    long long q = (std::llabs(n) * 2 + std::llabs(c)) / (2 * std::llabs(c));
    return int(((n < 0) != (c < 0)) ? -q : q);
}
}  // namespace

void TFont::SetName(const std::string& value) {
    if (value == FName) return;
    FName = value;
    Changed();
}

void TFont::SetHeight(int value) {
    if (value == FHeight) return;
    FHeight = value;
    Changed();
}

int TFont::Size() const { return -MulDiv(FHeight, 72, FPixelsPerInch); }

// Rounding loses detail: height -14 reads as size 11, but setting size 11 gives height -15.
void TFont::SetSize(int value) { SetHeight(-MulDiv(value, FPixelsPerInch, 72)); }

void TFont::SetStyle(TFontStyles value) {
    if (value == FStyle) return;
    FStyle = value;
    Changed();
}

void TFont::SetColor(TColor value) {
    if (value == FColor) return;
    FColor = value;
    Changed();
}

void TFont::SetPitch(TFontPitch value) {
    if (value == FPitch) return;
    FPitch = value;
    Changed();
}

void TFont::SetPixelsPerInch(int value) {
    // Refusing zero keeps Size's divisor valid. FHeight stays as it is, so a new value changes
    // Size instead.
    if (value <= 0 || value == FPixelsPerInch) return;
    FPixelsPerInch = value;
    Changed();
}

void TFont::Assign(const TPersistent* Source) {
    if (auto* f = dynamic_cast<const TFont*>(Source)) {
        Assign(*f);
        return;
    }
    TPersistent::Assign(Source);
}

void TFont::Assign(const TFont& Source) {
    const TFont* f = &Source;
    if (f == this) return;
    // Compared before the copy, so that many differing fields cause one Changed. FPixelsPerInch is
    // neither compared nor copied, so equal heights may still give different sizes.
    bool same = FName == f->FName && FHeight == f->FHeight && FStyle == f->FStyle && FColor == f->FColor &&
                FPitch == f->FPitch;
    FName = f->FName;
    FHeight = f->FHeight;
    FStyle = f->FStyle;
    FColor = f->FColor;
    FPitch = f->FPitch;
    if (!same) Changed();
}

}  // namespace vcl
