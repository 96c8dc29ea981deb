#include "vcl/graphics/Brush.h"

#include "vcl/classes/ClassBuilder.h"
#include "vcl/graphics/Bitmap.h"

namespace vcl {

namespace {
// The brush's own copy of a pattern. Copying a pattern is not creating a
// device bitmap, so it takes no part in resource-failure injection.
std::unique_ptr<TBitmap> PatternCopy(const TBitmap& source) {
    auto copy = std::make_unique<TBitmap>();
    copy->Image() = source.Image();
    copy->SetMonochrome(source.Monochrome());
    return copy;
}
}  // namespace

VCL_PUBLISH(TBrush) {
    P.Property("Color", TypeInfoColor(), &TBrush::Color, &TBrush::SetColor).Default(clWhite);
    P.Property("Style", &TBrush::Style, &TBrush::SetStyle).Default(bsSolid);
}

TBrush::TBrush() = default;
TBrush::~TBrush() = default;

void TBrush::SetColor(TColor value) {
    if (value == FColor && FStyle != bsClear) return;
    FColor = value;
    if (FStyle == bsClear) FStyle = bsSolid;
    Changed();
}

void TBrush::SetStyle(TBrushStyle value) {
    if (value == FStyle) return;
    FStyle = value;
    Changed();
}

void TBrush::SetBitmap(const TBitmap* value) {
    if (!value && !FBitmap) return;
    if (value && value == FBitmap.get()) return;
    if (!value || value->Empty())
        FBitmap.reset();
    else
        FBitmap = PatternCopy(*value);
    Changed();
}

void TBrush::Assign(const TPersistent* Source) {
    if (auto* b = dynamic_cast<const TBrush*>(Source)) {
        Assign(*b);
        return;
    }
    TPersistent::Assign(Source);
}

void TBrush::Assign(const TBrush& Source) {
    const TBrush* b = &Source;
    if (b == this) return;
    // The pattern is copied first: a brush that ran out of memory keeps
    // its colour, style and pattern.
    std::unique_ptr<TBitmap> copy = b->FBitmap ? PatternCopy(*b->FBitmap) : nullptr;
    FColor = b->FColor;
    FStyle = b->FStyle;
    FBitmap = std::move(copy);
    Changed();
}

}  // namespace vcl
