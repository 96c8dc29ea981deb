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
#include <optional>
#include <string>
#include <utility>

#include "vcl/graphics/Canvas.h"
#include "vcl/graphics/Color.h"
#include "vcl/graphics/Font.h"
#include "vcl/graphics/PixelBuffer.h"
#include "vcl/graphics/PixelDifference.h"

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

    // What the control's screen shows, for repainting only the part of it
    // a change of look changes. A paint begins by taking what was shown
    // (BeginPaint: nothing is known shown while it runs, so a paint that
    // fails leaves nothing known) and ends by saying what it showed
    // (Painted). The screen then shows the kept picture of a look whole
    // when the paint copied that picture (or painted and kept it) onto
    // the control's canvas as it is, through a clip of one rectangle that
    // holds every pixel in which the screen could still differ from it.
    using TShown = unsigned long long;
    TShown BeginPaint() { return std::exchange(FShown, 0); }
    template <class TLook>
    void Painted(TShown Before, const TLook& Look, const vcl::TCanvas& Screen, const vcl::TRect& ClientRect) {
        const TShown now = Number(Look);
        if (!now || Screen.CopyMode() != vcl::SRCCOPY || Screen.MonochromeTarget()) return;
        // A difference not found yet is not looked for: a paint that goes
        // to a new picture without having been asked for one part is a
        // paint of the whole meter, as a rule.
        std::optional<vcl::TRect> needed;
        if (Before == now) needed = vcl::TRect();
        else if (Before) needed = KnownDifference(Before, now);
        vcl::TRect at = needed ? *needed : ClientRect;
        if (at.IsEmpty()) {
            FShown = now;
            return;
        }
        OffsetRect(at, Screen.Origin().X, Screen.Origin().Y);
        const auto& clip = Screen.ClipRegion().Rects();
        if (clip.size() == 1 && vcl::IntersectRect(clip[0], at) == at) FShown = now;
    }
    // Where the screen changes when it goes from what it shows to Look's
    // picture; none when either is not known (not kept, or not shown
    // whole) or the two are the same, so the whole control is repainted.
    template <class TLook>
    std::optional<vcl::TRect> ChangedArea(const TLook& Look) {
        if (!FShown) return std::nullopt;
        const TShown next = Number(Look);
        if (!next || next == FShown) return std::nullopt;
        std::optional<vcl::TRect> area = Difference(FShown, next);
        if (area && area->IsEmpty()) return std::nullopt;
        return area;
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
    // The number of the kept picture of this look, or 0. Every picture
    // kept gets a number never given to another.
    template <class TLook>
    TShown Number(const TLook& Look) const {
        for (const TKept& k : FKept)
            if (k.Used && k.Key.Matches(Look)) return k.Number;
        return 0;
    }
    // The bounds of the pixels in which the kept pictures numbered A and B
    // differ, found once per pair while both are kept; none when either
    // gave way or their sizes differ.
    std::optional<vcl::TRect> KnownDifference(TShown A, TShown B) const {
        for (const TDifference& d : FDifferences)
            if ((d.A == A && d.B == B) || (d.A == B && d.B == A)) return d.Bounds;
        return std::nullopt;
    }
    std::optional<vcl::TRect> Difference(TShown A, TShown B) {
        if (const std::optional<vcl::TRect> known = KnownDifference(A, B)) return known;
        const vcl::TPixelBuffer* a = nullptr;
        const vcl::TPixelBuffer* b = nullptr;
        for (const TKept& k : FKept) {
            if (!k.Used) continue;
            if (k.Number == A) a = &k.Picture;
            if (k.Number == B) b = &k.Picture;
        }
        if (!a || !b || a->Width != b->Width || a->Height != b->Height) return std::nullopt;
        TDifference& d = FDifferences[FNextDifference];
        FNextDifference = (FNextDifference + 1) % FDifferences.size();
        d = TDifference{A, B, vcl::DifferenceBounds(*a, *b)};
        return d.Bounds;
    }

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
        slot->Number = ++FLastNumber;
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
        TShown Number = 0;
    };
    struct TDifference {
        TShown A = 0, B = 0;
        vcl::TRect Bounds;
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
    TShown FLastNumber = 0;
    TShown FShown = 0;  // the kept picture the screen shows whole, or 0
    // Differences of kept pictures already found, the oldest replaced first.
    std::array<TDifference, Count> FDifferences;
    std::size_t FNextDifference = 0;
    long long FMaxPixels;
};

}  // namespace gadgets
