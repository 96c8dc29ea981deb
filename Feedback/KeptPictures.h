// A meter's last few pictures, each kept with the key of the look it shows:
// a knob dragged back and forth over the same values shows pictures already
// painted, copied instead of filled, cut and lettered again. A picture is
// kept the second time its look is painted: a knob swept through values
// shows most of them once, and copying each such picture away would cost
// more than it ever saves. TKey says what a picture depends on; it must
// offer `bool Matches(const TLook&) const`, so a look is compared without
// making its key on every paint.
#pragma once

#include <array>
#include <new>
#include <string>
#include <utility>

#include "vcl/graphics/Canvas.h"
#include "vcl/graphics/Color.h"
#include "vcl/graphics/Font.h"
#include "vcl/graphics/PixelBuffer.h"

namespace gadgets {

// A font as a picture's key holds it: by its properties, the colour
// resolved; none when the look keeps the canvas's font.
struct TKeptFont {
    bool Has = false;
    std::string Name;
    int Height = 0;
    vcl::TFontStyles Style;
    vcl::TColor Color = 0;
    vcl::TFontPitch Pitch = vcl::fpDefault;

    static TKeptFont Of(const vcl::TFont* Font) {
        TKeptFont k;
        if (!Font) return k;
        k.Has = true;
        k.Name = Font->Name();
        k.Height = Font->Height();
        k.Style = Font->Style();
        k.Color = vcl::ColorToRGB(Font->Color());
        k.Pitch = Font->Pitch();
        return k;
    }
    bool Matches(const vcl::TFont* Font) const {
        if (!Font) return !Has;
        return Has && Font->Name() == Name && Font->Height() == Height && Font->Style() == Style &&
               vcl::ColorToRGB(Font->Color()) == Color && Font->Pitch() == Pitch;
    }
};

template <class TKey, std::size_t Count>
class TKeptPictures {
public:
    explicit TKeptPictures(long long MaxPixels) : FMaxPixels(MaxPixels) {}

    // Whether a picture of Width × Height pixels may be kept at all.
    bool Fits(int Width, int Height) const { return (long long)Width * Height <= FMaxPixels; }

    // The kept picture of this look, or none.
    template <class TLook>
    const vcl::TPixelBuffer* Find(const TLook& Look) const {
        for (const TKept& k : FKept)
            if (k.Used && k.Key.Matches(Look)) return &k.Picture;
        return nullptr;
    }

    // Copies the kept picture of this look over the canvas from its top-left
    // corner with the raster operation Rop; false, and nothing drawn, when
    // there is none.
    template <class TLook>
    bool Show(vcl::TCanvas& ACanvas, const TLook& Look, vcl::Longint Rop = vcl::SRCCOPY) {
        ++FClock;
        for (TKept& k : FKept)
            if (k.Used && k.Key.Matches(Look)) {
                const int w = k.Picture.Width, h = k.Picture.Height;
                ACanvas.BlitFrom(0, 0, w, h, &k.Picture, 0, 0, w, h, Rop);
                k.Used = FClock;
                return true;
            }
        return false;
    }

    // Copies the kept picture of this look onto a control's own canvas as
    // drawing a bitmap of it there would, so a look shown before needs no
    // bitmap to paint through; false, and nothing drawn, when there is none
    // (or the canvas is monochrome, where drawing a bitmap converts it).
    template <class TLook>
    bool ShowOnControl(vcl::TCanvas& ACanvas, const TLook& Look) {
        return !ACanvas.MonochromeTarget() && Show(ACanvas, Look, ACanvas.CopyMode());
    }

    // Keeps Picture, painted for Look, under Key (Look's key) if the look
    // was painted not long before; otherwise only remembers the key, so
    // that a second painting of the look keeps its picture.
    template <class TLook>
    void Keep(const vcl::TPixelBuffer& Picture, const TLook& Look, TKey&& Key) {
        for (TSeen& s : FSeen)
            if (s.Has && s.Key.Matches(Look)) {
                s.Has = false;
                Store(Picture, std::move(Key));
                return;
            }
        TSeen& seen = FSeen[FNextSeen];
        FNextSeen = (FNextSeen + 1) % FSeen.size();
        seen.Key = std::move(Key);
        seen.Has = true;
    }

private:
    // Keeps Picture under Key. The least recently shown picture gives way,
    // and as many more as the pixel budget asks for. Keeping is only a
    // saving: without the memory for it the picture is simply not kept.
    void Store(const vcl::TPixelBuffer& Picture, TKey&& Key) {
        ++FClock;
        TKept* slot = &FKept[0];
        for (TKept& k : FKept)
            if (k.Used < slot->Used) slot = &k;
        if (!slot->Used && KeptPixels() + (long long)Picture.Width * Picture.Height > FMaxPixels) {
            // The budget would make the least recently shown picture give
            // way below: it gives way here, and lends its storage.
            for (TKept& k : FKept)
                if (k.Used && (!slot->Used || k.Used < slot->Used)) slot = &k;
        }
        if (slot->Picture.Pixels.capacity() >= Picture.Pixels.size()) {
            // The picture that gives way lends its storage, so a meter swept
            // through new values keeps its pictures without allocating.
            // Copying into storage that fits cannot fail.
            slot->Used = 0;
            slot->Picture.Pixels.assign(Picture.Pixels.begin(), Picture.Pixels.end());
            slot->Picture.Width = Picture.Width;
            slot->Picture.Height = Picture.Height;
            slot->Key = std::move(Key);
            slot->Used = FClock;
        } else {
            try {
                TKept kept{std::move(Key), Picture, FClock};
                *slot = std::move(kept);
            } catch (const std::bad_alloc&) {
                return;
            }
        }
        long long pixels = KeptPixels();
        while (pixels > FMaxPixels) {
            TKept* oldest = nullptr;
            for (TKept& k : FKept)
                if (k.Used && &k != slot && (!oldest || k.Used < oldest->Used)) oldest = &k;
            if (!oldest) break;
            pixels -= (long long)oldest->Picture.Width * oldest->Picture.Height;
            *oldest = TKept();
        }
    }

    long long KeptPixels() const {
        long long pixels = 0;
        for (const TKept& k : FKept)
            if (k.Used) pixels += (long long)k.Picture.Width * k.Picture.Height;
        return pixels;
    }

    struct TKept {
        TKey Key;
        vcl::TPixelBuffer Picture;
        unsigned long long Used = 0;  // when it was last shown, for giving way
    };
    // Looks painted lately and not kept, the oldest replaced first.
    struct TSeen {
        TKey Key;
        bool Has = false;
    };
    std::array<TKept, Count> FKept;
    std::array<TSeen, Count> FSeen;
    std::size_t FNextSeen = 0;
    unsigned long long FClock = 0;
    long long FMaxPixels;
};

}  // namespace gadgets
