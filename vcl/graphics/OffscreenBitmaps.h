// The bitmaps buffered drawing draws into, kept between paints: a control
// that repaints itself on every mouse move then reuses one of its size
// instead of allocating, filling and freeing a new one each time.
#pragma once

#include <array>
#include <memory>

#include "vcl/graphics/Bitmap.h"

namespace vcl {

class TOffscreenBitmaps {
public:
    // A bitmap lent for one drawing, exactly as a new one of that size would
    // be: white, with its canvas as a new canvas is. It goes back when the
    // lease ends; a lease that holds a bitmap of its own frees it.
    class TLease {
    public:
        TLease(TLease&& Other) noexcept;
        TLease(const TLease&) = delete;
        TLease& operator=(const TLease&) = delete;
        TLease& operator=(TLease&&) = delete;
        ~TLease();
        TBitmap& Bitmap() const { return *FBitmap; }

    private:
        friend class TOffscreenBitmaps;
        TLease(TBitmap* Kept, bool* Lent) : FBitmap(Kept), FLent(Lent) {}
        explicit TLease(std::unique_ptr<TBitmap> Own) : FBitmap(Own.get()), FOwn(std::move(Own)) {}
        TBitmap* FBitmap;
        bool* FLent = nullptr;          // the kept bitmap's mark, cleared on return
        std::unique_ptr<TBitmap> FOwn;  // a bitmap not kept
    };

    // Lends a Width x Height bitmap. Lending one counts as creating one:
    // it raises EOutOfResources when creation must fail, so callers keep
    // their fallback. A caller that paints every pixel may take a kept
    // bitmap as it stands (Cleared false): its pixels are then whatever the
    // last drawing left, a new bitmap's white only when it is new.
    static TLease Lend(int Width, int Height, bool Cleared = true);

    // The most pixels a kept bitmap has; larger ones are made per drawing.
    static constexpr long long MaxKeptPixels = 256 * 256;

private:
    struct TSlot {
        std::unique_ptr<TBitmap> Bitmap;
        bool Lent = false;
    };
    // A few sizes at once: the controls that repaint together on a move.
    static constexpr std::size_t kSlots = 6;
    static std::array<TSlot, kSlots>& Slots();
};

}  // namespace vcl
