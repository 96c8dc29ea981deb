/*
 * Puts a pie on a canvas by copying a kept picture that matches the look or, failing that, by
 * running PaintPie and handing the result to FKept. Looks whose size does not fit FKept bypass it.
 */
#include "Feedback/PiePictures.h"

namespace gadgets {

using namespace vcl;

// Must test the same fields KeyOf fills; one missed here would let an outdated picture pass as
// current. Comparing resolved colours, clWindowFrame included, makes a changed system colour a
// mismatch.
bool TPiePictures::TKey::Matches(const TPieLook& Look) const {
    return Width == Look.Width && Height == Look.Height && Back == ColorToRGB(Look.BackColor) &&
           Fore == ColorToRGB(Look.ForeColor) && Frame == ColorToRGB(clWindowFrame) && Framed == Look.Framed &&
           Percent == Look.Percent && Direction == Look.Direction && Shape == Look.Shape && Text == Look.Text &&
           Font.Matches(Look.Font);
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
    k.Font = TKeptFont::Of(Look.Font);
    return k;
}

bool TPiePictures::ShowOnControl(TCanvas& ACanvas, const TPieLook& Look) {
    return FKept.Fits(Look.Width, Look.Height) && FKept.ShowOnControl(ACanvas, Look);
}

void TPiePictures::Paint(TCanvas& ACanvas, const TPieLook& Look) {
    const TPixelBuffer* target = ACanvas.Target();
    // Keep receives the whole target buffer, so a buffer larger or smaller than the look is
    // painted but not offered.
    if (!target || target->Width != Look.Width || target->Height != Look.Height ||
        !FKept.Fits(Look.Width, Look.Height)) {
        PaintPie(ACanvas, Look);
        return;
    }
    if (FKept.Show(ACanvas, Look)) return;
    PaintPie(ACanvas, Look);
    // Comes after PaintPie because the target must already hold the finished picture.
    FKept.Keep(*target, Look, KeyOf(Look));
}

}  // namespace gadgets
