/*
 * Puts two caches in front of the painting: a whole picture kept for an equal look is copied,
 * otherwise the kept frame paints and the result is offered to FKept under its key. Matches and
 * KeyOf must cover the same fields, or a changed look would be shown with an old picture.
 */
#include "Feedback/BarPictures.h"

namespace gadgets {

using namespace vcl;

bool TBarPictures::TKey::Matches(const TBarLook& Look) const {
    // Colours are compared as resolved here because KeyOf stores them resolved; a raw system
    // colour would not equal its stored RGB value.
    return Back == ColorToRGB(Look.BackColor) && Fore == ColorToRGB(Look.ForeColor) &&
           Completed == Look.Completed && Total == Look.Total && Percent == Look.Percent &&
           Direction == Look.Direction && Style == Look.Style && UseFontColor == Look.UseFontColor &&
           Text == Look.Text && Frame == TBarFrame::FrameLookOf(Look) && Font.Matches(Look.Font);
}

TBarPictures::TKey TBarPictures::KeyOf(const TBarLook& Look) {
    TKey k;
    k.Frame = TBarFrame::FrameLookOf(Look);
    k.Back = ColorToRGB(Look.BackColor);
    k.Fore = ColorToRGB(Look.ForeColor);
    k.Completed = Look.Completed;
    k.Total = Look.Total;
    k.Percent = Look.Percent;
    k.Direction = Look.Direction;
    k.Style = Look.Style;
    k.UseFontColor = Look.UseFontColor;
    k.Text = Look.Text;
    k.Font = TKeptFont::Of(Look.Font);
    return k;
}

bool TBarPictures::Keepable(const TBarLook& Look) const {
    return (!Look.Picture || Look.Picture->Empty()) && FKept.Fits(Look.Width, Look.Height);
}

bool TBarPictures::CoversAll(const TBarLook& Look) const {
    return (Keepable(Look) && FKept.Find(Look)) || FFrame.CoversAll(Look);
}

bool TBarPictures::ShowOnControl(TCanvas& ACanvas, const TBarLook& Look) {
    return Keepable(Look) && FKept.ShowOnControl(ACanvas, Look);
}

void TBarPictures::Paint(TCanvas& ACanvas, const TBarLook& Look) {
    const TPixelBuffer* target = ACanvas.Target();
    // FKept copies pictures whole from the top-left corner, so the canvas must have exactly the
    // look's size.
    const bool keepable =
        Keepable(Look) && target && target->Width == Look.Width && target->Height == Look.Height;
    if (keepable && FKept.Show(ACanvas, Look)) return;
    FFrame.Paint(ACanvas, Look);
    if (keepable) FKept.Keep(*target, Look, KeyOf(Look));
}

}  // namespace gadgets
