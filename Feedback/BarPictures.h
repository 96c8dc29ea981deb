// The bar meter's last few whole pictures, kept per look, in front of its
// kept frame: a knob dragged back and forth over the same values copies a
// bar already filled and lettered instead of drawing the text again. Any
// look not kept is painted as before (kept frame, then the bar inside),
// and kept the second time it is painted. A bar showing a picture of its
// own is never kept, since the picture's pixels may change under the same
// look.
#pragma once

#include <string>

#include "Feedback/BarFrame.h"
#include "Feedback/KeptPictures.h"

namespace gadgets {

class TBarPictures {
public:
    // Paints what PaintBar paints, onto a fresh bitmap's canvas of the
    // look's size.
    void Paint(vcl::TCanvas& ACanvas, const TBarLook& Look);
    // Copies the kept picture of the look straight onto the control's own
    // canvas; false, and nothing drawn, when there is none.
    bool ShowOnControl(vcl::TCanvas& ACanvas, const TBarLook& Look);

    // What the control's screen shows, as TKeptPictures tracks it: a paint
    // takes it first and says at its end what it showed; a value change
    // asks which part of the meter it changes. A look with a picture of
    // its own is never known shown.
    using TShown = unsigned long long;
    TShown BeginPaint() { return FKept.BeginPaint(); }
    void Painted(TShown Before, const TBarLook& Look, const vcl::TCanvas& Screen, const vcl::TRect& ClientRect) {
        if (Keepable(Look)) FKept.Painted(Before, Look, Screen, ClientRect);
    }
    std::optional<vcl::TRect> ChangedArea(const TBarLook& Look) {
        return Keepable(Look) ? FKept.ChangedArea(Look) : std::nullopt;
    }
    // Whether Paint will copy a kept picture over every pixel of a canvas
    // of the look's size, so what the canvas held before does not matter.
    bool CoversAll(const TBarLook& Look) const;

    // At most this many pictures, and this many pixels in all, are kept.
    static constexpr std::size_t MaxPictures = 8;
    static constexpr long long MaxPixels = 256 * 160;

private:
    // Everything the picture depends on besides the frame, colours
    // resolved and the font by its properties.
    struct TKey {
        TBarFrame::TFrameLook Frame;
        vcl::TColor Back = 0, Fore = 0;
        vcl::Longint Completed = 0, Total = 0;
        vcl::Integer Percent = 0;
        TMeterDirection Direction = mdLeftToRight;
        TMeterStyle Style = msStandard;
        bool UseFontColor = false;
        std::string Text;
        TKeptFont Font;
        // Whether the look is this one, without making its key.
        bool Matches(const TBarLook& Look) const;
    };
    static TKey KeyOf(const TBarLook& Look);
    bool Keepable(const TBarLook& Look) const;

    TBarFrame FFrame;
    TKeptPictures<TKey, MaxPictures> FKept{MaxPixels};
};

}  // namespace gadgets
