// TPicture: holds one graphic — a bitmap or an icon — for a control such as
// an image; reading Bitmap or Icon turns it into that kind. It is what a
// form stores as Picture.Data: the class name, then the graphic's data.
#pragma once

#include <memory>

#include "vcl/graphics/Bitmap.h"
#include "vcl/graphics/Icon.h"

namespace vcl {

class TPicture : public TPersistent {
    VCL_CLASS(TPicture, TPersistent)
    TPicture();
    ~TPicture() override;

    // The graphic held, or nullptr.
    TGraphic* Graphic() const { return FGraphic.get(); }
    // Stores a copy of Value (nullptr empties the picture).
    void SetGraphic(const TGraphic* Value);
    // The held bitmap; a picture holding something else (or nothing) is
    // replaced by a new empty bitmap first. Likewise Icon.
    TBitmap* Bitmap();
    void SetBitmap(const TBitmap* Value) { SetGraphic(Value); }
    TIcon* Icon();
    void SetIcon(const TIcon* Value) { SetGraphic(Value); }

    int Width() const { return FGraphic ? FGraphic->Width() : 0; }
    int Height() const { return FGraphic ? FGraphic->Height() : 0; }

    // Accepts a picture, a graphic or nullptr.
    void Assign(const TPersistent* Source) override;

    // The stored form of the picture: the class name as a length-prefixed
    // string ("\x07TBitmap"), then the graphic's data — for a bitmap a
    // 32-bit little-endian size and the BMP file, for an icon the ICO file.
    // An empty picture is stored as no bytes at all.
    std::vector<std::uint8_t> SaveData() const;
    void LoadData(std::span<const std::uint8_t> data);
    void DefineProperties(TFiler& Filer) override;

    TNotifyEvent OnChange() const { return FOnChange; }
    void SetOnChange(TNotifyEvent value) { FOnChange = value; }

private:
    void Adopt(std::unique_ptr<TGraphic> graphic);
    void GraphicChanged(TObject* Sender);
    void Changed();

    std::unique_ptr<TGraphic> FGraphic;
    TNotifyEvent FOnChange;
};

}  // namespace vcl
