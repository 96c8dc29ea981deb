#include "vcl/graphics/OffscreenBitmaps.h"

#include <utility>

#include "vcl/graphics/Canvas.h"
#include "vcl/system/Exceptions.h"
#include "vcl/system/Resources.h"

namespace vcl {

namespace {

std::unique_ptr<TBitmap> NewBitmap(int width, int height) {
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->SetWidth(width);
    bitmap->SetHeight(height);
    return bitmap;
}

}  // namespace

TOffscreenBitmaps::TLease::TLease(TLease&& Other) noexcept
    : FBitmap(Other.FBitmap), FLent(std::exchange(Other.FLent, nullptr)), FOwn(std::move(Other.FOwn)) {}

TOffscreenBitmaps::TLease::~TLease() {
    if (FLent) *FLent = false;
}

std::array<TOffscreenBitmaps::TSlot, TOffscreenBitmaps::kSlots>& TOffscreenBitmaps::Slots() {
    // Painting happens on the thread that runs the message loop; a thread
    // of its own gets bitmaps of its own.
    thread_local std::array<TSlot, kSlots> slots;
    return slots;
}

TOffscreenBitmaps::TLease TOffscreenBitmaps::Lend(int Width, int Height, bool Cleared) {
    if (Width <= 0 || Height <= 0 || (long long)Width * Height > MaxKeptPixels)
        return TLease(NewBitmap(Width, Height));
    auto& slots = Slots();
    for (TSlot& s : slots) {
        if (s.Lent || !s.Bitmap || s.Bitmap->Width() != Width || s.Bitmap->Height() != Height) continue;
        if (CreationMustFail(TResourceKind::Bitmap)) throw EOutOfResources("out of resources creating a bitmap");
        TPixelBuffer& image = s.Bitmap->Image();
        if (Cleared) FillPixels(image.Pixels.data(), image.Pixels.size(), 0x00FFFFFF);
        s.Bitmap->Canvas()->RestoreDefaults();
        s.Lent = true;
        return TLease(s.Bitmap.get(), &s.Lent);
    }
    // None of this size is free: an empty slot takes the new one, else a
    // free one of another size gives way.
    TSlot* free = nullptr;
    for (TSlot& s : slots)
        if (!s.Lent && (!free || !s.Bitmap)) free = &s;
    std::unique_ptr<TBitmap> bitmap = NewBitmap(Width, Height);
    if (!free) return TLease(std::move(bitmap));
    free->Bitmap = std::move(bitmap);
    free->Lent = true;
    return TLease(free->Bitmap.get(), &free->Lent);
}

}  // namespace vcl
