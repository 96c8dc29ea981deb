#include "vcl/graphics/Brush.h"

#include "vcl/classes/ClassBuilder.h"
#include "vcl/graphics/Bitmap.h"

namespace vcl {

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
        auto* copy = new TBitmap;
        try {
            copy->Assign(value);
        } catch (...) {
            delete copy;
            throw;
        }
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
            auto* copy = new TBitmap;
            try {
                copy->Assign(b->FBitmap);
            } catch (...) {
                delete copy;
                throw;
            }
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
