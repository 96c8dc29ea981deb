#include "Feedback/PiePictures.h"

#include <new>
#include <utility>

namespace gadgets {

using namespace vcl;

namespace {

// The font as the key holds it; none when the look keeps the canvas's.
bool SameFont(const TPieLook& Look, bool HasFont, const std::string& Name, int Height, TFontStyles Style,
              TColor Color, TFontPitch Pitch) {
    if (!Look.Font) return !HasFont;
    const TFont& f = *Look.Font;
    return HasFont && f.Name() == Name && f.Height() == Height && f.Style() == Style &&
           ColorToRGB(f.Color()) == Color && f.Pitch() == Pitch;
}

}  // namespace

bool TPiePictures::TKey::Matches(const TPieLook& Look) const {
    return Width == Look.Width && Height == Look.Height && Back == ColorToRGB(Look.BackColor) &&
           Fore == ColorToRGB(Look.ForeColor) && Frame == ColorToRGB(clWindowFrame) && Framed == Look.Framed &&
           Percent == Look.Percent && Direction == Look.Direction && Shape == Look.Shape && Text == Look.Text &&
           SameFont(Look, HasFont, FontName, FontHeight, FontStyle, FontColor, FontPitch);
}

TPiePictures::TKey TPiePictures::KeyOf(const TPieLook& Look) {
    TKey k;
    k.Width = Look.Width;
    k.Height = Look.Height;
    k.Back = ColorToRGB(Look.BackColor);
    k.Fore = ColorToRGB(Look.ForeColor);
    k.Frame = ColorToRGB(clWindowFrame);
    k.Framed = Look.Framed;
    k.Percent = Look.Percent;
    k.Direction = Look.Direction;
    k.Shape = Look.Shape;
    k.Text = Look.Text;
    if (Look.Font) {
        k.HasFont = true;
        k.FontName = Look.Font->Name();
        k.FontHeight = Look.Font->Height();
        k.FontStyle = Look.Font->Style();
        k.FontColor = ColorToRGB(Look.Font->Color());
        k.FontPitch = Look.Font->Pitch();
    }
    return k;
}

void TPiePictures::Paint(TCanvas& ACanvas, const TPieLook& Look) {
    const TPixelBuffer* target = ACanvas.Target();
    if (!target || target->Width != Look.Width || target->Height != Look.Height ||
        (long long)Look.Width * Look.Height > MaxPixels) {
        PaintPie(ACanvas, Look);
        return;
    }
    ++FClock;
    for (TKept& k : FKept)
        if (k.Used && k.Key.Matches(Look)) {
            ACanvas.BlitFrom(0, 0, Look.Width, Look.Height, &k.Picture, 0, 0, Look.Width, Look.Height, SRCCOPY);
            k.Used = FClock;
            return;
        }
    PaintPie(ACanvas, Look);
    Keep(*target, Look);
}

void TPiePictures::Keep(const TPixelBuffer& Picture, const TPieLook& Look) {
    // The least recently shown picture gives way. Keeping is only a saving:
    // without the memory for it the picture is simply not kept.
    TKept* slot = &FKept[0];
    for (TKept& k : FKept)
        if (k.Used < slot->Used) slot = &k;
    try {
        TKept kept{KeyOf(Look), Picture, FClock};
        *slot = std::move(kept);
    } catch (const std::bad_alloc&) {
        return;
    }
    // So do as many more as the pixel budget asks for.
    long long pixels = 0;
    for (const TKept& k : FKept)
        if (k.Used) pixels += (long long)k.Picture.Width * k.Picture.Height;
    while (pixels > MaxPixels) {
        TKept* oldest = nullptr;
        for (TKept& k : FKept)
            if (k.Used && &k != slot && (!oldest || k.Used < oldest->Used)) oldest = &k;
        if (!oldest) break;
        pixels -= (long long)oldest->Picture.Width * oldest->Picture.Height;
        *oldest = TKept();
    }
}

}  // namespace gadgets
