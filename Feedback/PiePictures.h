// The pie meter's last few pictures, kept per look: a knob dragged back
// and forth over the same values shows pictures already painted, copied
// instead of filled, cut and lettered again. A picture is painted anew for
// any look not kept: another value, size, colour, frame, direction, shape,
// text or font; it is kept the second time it is painted.
#pragma once

#include <string>

#include "Feedback/KeptPictures.h"
#include "Feedback/PiePainter.h"

namespace gadgets {

class TPiePictures {
public:
    // Paints what PaintPie paints, onto a fresh bitmap's canvas of the
    // look's size.
    void Paint(vcl::TCanvas& ACanvas, const TPieLook& Look);
    // Copies the kept picture of the look straight onto the control's own
    // canvas; false, and nothing drawn, when there is none.
    bool ShowOnControl(vcl::TCanvas& ACanvas, const TPieLook& Look);

    // What the control's screen shows, as TKeptPictures tracks it: a paint
    // takes it first and says at its end what it showed; a value change
    // asks which part of the meter it changes.
    using TShown = unsigned long long;
    TShown BeginPaint() { return FKept.BeginPaint(); }
    void Painted(TShown Before, const TPieLook& Look, const vcl::TCanvas& Screen, const vcl::TRect& ClientRect) {
        if (FKept.Fits(Look.Width, Look.Height)) FKept.Painted(Before, Look, Screen, ClientRect);
    }
    std::optional<vcl::TRect> ChangedArea(const TPieLook& Look) {
        return FKept.Fits(Look.Width, Look.Height) ? FKept.ChangedArea(Look) : std::nullopt;
    }

    // At most this many pictures, and this many pixels in all, are kept.
    static constexpr std::size_t MaxPictures = 8;
    static constexpr long long MaxPixels = 128 * 128;

private:
    // Everything the picture depends on, colours resolved and the font by
    // its properties.
    struct TKey {
        int Width = 0, Height = 0;
        vcl::TColor Back = 0, Fore = 0, Frame = 0;
        bool Framed = false;
        vcl::Integer Percent = 0;
        TPieDirection Direction = pdClockwise;
        TPieShape Shape = psCircle;
        std::string Text;
        TKeptFont Font;
        // Whether the look is this one, without making its key.
        bool Matches(const TPieLook& Look) const;
    };
    static TKey KeyOf(const TPieLook& Look);

    TKeptPictures<TKey, MaxPictures> FKept{MaxPixels};
};

}  // namespace gadgets
