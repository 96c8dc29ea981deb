#include "vcl/graphics/Brush.h"

#include "vcl/classes/ClassBuilder.h"
#include "vcl/graphics/Bitmap.h"

namespace vcl {

namespace {
// The brush's own copy of a pattern. Copying a pattern is not creating a
// device bitmap, so it takes no part in resource-failure injection.
TBitmap* PatternCopy(const TBitmap& source) {
    auto* copy = new TBitmap;
    copy->Image() = source.Image();
    copy->SetMonochrome(source.Monochrome());
    return copy;
}
}  // namespace

VCL_PUBLISH(TBrush) {
    P.Property("Color", TypeInfoColor(), &TBrush::Color, &TBrush::SetColor).Default(clWhite);
    P.Property("Style", &TBrush::Style, &TBrush::SetStyle).Default(bsSolid);
}

TBrush::~TBrush() { delete FBitmap; }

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
    if (value && value == FBitmap) return;
    if (!value || value->Empty()) {
        delete FBitmap;
        FBitmap = nullptr;
    } else {
        TBitmap* copy = PatternCopy(*value);
        delete FBitmap;
        FBitmap = copy;
    }
    Changed();
}

void TBrush::Assign(const TPersistent* Source) {
    if (auto* b = dynamic_cast<const TBrush*>(Source)) {
        if (b == this) return;
        FColor = b->FColor;
        FStyle = b->FStyle;
        if (b->FBitmap) {
            TBitmap* copy = PatternCopy(*b->FBitmap);
            delete FBitmap;
            FBitmap = copy;
        } else {
            delete FBitmap;
            FBitmap = nullptr;
        }
        Changed();
        return;
    }
    TPersistent::Assign(Source);
}

}  // namespace vcl
