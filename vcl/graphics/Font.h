// TFont: the face, size, style and colour that a canvas writes text with.
// Height in pixels (negative: the character height without internal
// leading) and Size in points at PixelsPerInch are two views of one value.
#pragma once

#include <string>

#include "vcl/classes/Set.h"
#include "vcl/classes/TypeInfo.h"
#include "vcl/graphics/Color.h"
#include "vcl/graphics/GraphicsObject.h"

namespace vcl {

enum TFontStyle : Byte { fsBold, fsItalic, fsUnderline, fsStrikeOut };
VCL_ENUM(TFontStyle, fsBold, fsItalic, fsUnderline, fsStrikeOut)
using TFontStyles = TSet<TFontStyle>;
enum TFontPitch : Byte { fpDefault, fpVariable, fpFixed };
VCL_ENUM(TFontPitch, fpDefault, fpVariable, fpFixed)

class TFont : public TGraphicsObject {
    VCL_CLASS(TFont, TGraphicsObject)
    TFont() = default;

    const std::string& Name() const { return FName; }
    void SetName(const std::string& value);
    int Height() const { return FHeight; }
    void SetHeight(int value);
    // Points, rounded from Height: -Height * 72 / PixelsPerInch.
    int Size() const;
    void SetSize(int value);
    TFontStyles Style() const { return FStyle; }
    void SetStyle(TFontStyles value);
    TColor Color() const { return FColor; }
    void SetColor(TColor value);
    TFontPitch Pitch() const { return FPitch; }
    void SetPitch(TFontPitch value);
    int PixelsPerInch() const { return FPixelsPerInch; }
    void SetPixelsPerInch(int value);

    void Assign(const TPersistent* Source) override;
    // The same from one known to be a font, with no type test: a canvas
    // copies its drawing objects for every device context it is made for.
    void Assign(const TFont& Source);

private:
    std::string FName = "System";
    int FHeight = -13;  // 10 points at 96 pixels per inch
    TFontStyles FStyle;
    TColor FColor = clWindowText;
    TFontPitch FPitch = fpDefault;
    int FPixelsPerInch = 96;
};

}  // namespace vcl
