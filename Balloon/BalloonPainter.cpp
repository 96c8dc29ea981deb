#include "Balloon/BalloonPainter.h"

#include <memory>

namespace gadgets {

using namespace vcl;

namespace {

constexpr unsigned DrawFlags = DT_NOPREFIX | DT_WORDBREAK;

std::unique_ptr<TBitmap> NewBitmap(const TBalloonLook& Look) {
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->SetHeight(Look.Height);
    bitmap->SetWidth(Look.Width);
    return bitmap;
}

// Black where the balloon lies, moved by each of the offsets, white elsewhere.
std::unique_ptr<TBitmap> BalloonMask(const TBalloonLook& Look, const TBalloonParts& Parts,
                                     std::initializer_list<int> Offsets) {
    std::unique_ptr<TBitmap> mask = NewBitmap(Look);
    TCanvas* m = mask->Canvas();
    m->Brush()->SetColor(clWhite);
    m->FillRect(TRect(0, 0, Look.Width, Look.Height));
    m->Brush()->SetColor(clBlack);
    m->Pen()->SetColor(clBlack);
    for (int offset : Offsets) DrawBalloon(*m, Parts, Look.Shape, offset, clBlack, clBlack);
    return mask;
}

// The shadow's darkening over Image: every pixel of the pattern's black
// squares inside the balloon moved by the shadow's depth turns black.
void DarkenShadow(TBitmap& Image, const TBalloonLook& Look, const TBalloonParts& Parts) {
    std::unique_ptr<TBitmap> shadow = NewBitmap(Look);
    shadow->Canvas()->Draw(0, 0, &Image);
    shadow->Canvas()->Brush()->SetBitmap(const_cast<TBitmap*>(Look.ShadowPattern));
    PatBlt(shadow->Canvas()->Handle(), 0, 0, Look.Width, Look.Height, DPa);
    shadow->Canvas()->Brush()->SetBitmap(nullptr);
    std::unique_ptr<TBitmap> mask = BalloonMask(Look, Parts, {0, Look.ShadowDepth});
    // White outside the balloon and its shadow, so the AND below leaves the
    // background there and darkens the checker inside.
    BitBlt(shadow->Canvas()->Handle(), 0, 0, Look.Width, Look.Height, mask->Canvas()->Handle(), 0, 0, SRCPAINT);
    BitBlt(Image.Canvas()->Handle(), 0, 0, Look.Width, Look.Height, shadow->Canvas()->Handle(), 0, 0, SRCAND);
}

}  // namespace

void DrawBalloon(TCanvas& ACanvas, const TBalloonParts& Parts, TBalloonShape Shape, int Offset, TColor FillColor,
                 TColor OutlineColor) {
    TRect body = Parts.Body;
    TRect patch = Parts.Patch;
    TPoint stem[3] = {Parts.Stem[0], Parts.Stem[1], Parts.Stem[2]};
    if (Offset > 0) {
        OffsetRect(body, Offset, Offset);
        OffsetRect(patch, Offset, Offset);
        for (TPoint& p : stem) p = TPoint(p.X + Offset, p.Y + Offset);
    }
    ACanvas.Brush()->SetColor(FillColor);
    ACanvas.Brush()->SetStyle(bsSolid);
    ACanvas.Pen()->SetColor(OutlineColor);
    ACanvas.Pen()->SetStyle(psSolid);
    if (Shape == bsRoundRect)
        ACanvas.RoundRect(body.Left, body.Top, body.Right, body.Bottom, 20, 20);
    else
        ACanvas.Rectangle(body);
    ACanvas.Polygon(stem, 3);
    // The clear pen fills exactly the outline row between the stem's base
    // points, opening the body into the stem.
    ACanvas.Pen()->SetStyle(psClear);
    ACanvas.Rectangle(patch);
}

void PaintBalloon(TCanvas& ACanvas, const TBalloonLook& Look) {
    const TBalloonParts parts = CalcBalloonShape(Look.Position, Look.Width, Look.Height, Look.ShadowDepth);
    // Each bitmap lives for this paint only, freed also when a step throws.
    std::unique_ptr<TBitmap> image = NewBitmap(Look);
    const TRect r(0, 0, Look.Width, Look.Height);
    image->Canvas()->CopyRect(r, &ACanvas, r);
    if (Look.HasShadow()) DarkenShadow(*image, Look, parts);
    TCanvas* ic = image->Canvas();
    DrawBalloon(*ic, parts, Look.Shape, 0, Look.FillColor, clWindowFrame);
    if (Look.Font) ic->SetFont(Look.Font);
    ic->Brush()->SetStyle(bsClear);
    TRect textRect = parts.TextRect;
    DrawText(ic->Handle(), Look.Text.c_str(), int(Look.Text.size()), &textRect, DrawFlags);
    ACanvas.Draw(0, 0, image.get());
}

std::vector<bool> BalloonOutline(const TBalloonLook& Look) {
    const TBalloonParts parts = CalcBalloonShape(Look.Position, Look.Width, Look.Height, Look.ShadowDepth);
    std::unique_ptr<TBitmap> balloon = BalloonMask(Look, parts, {0});
    std::unique_ptr<TBitmap> shadow = Look.HasShadow() ? BalloonMask(Look, parts, {Look.ShadowDepth}) : nullptr;
    const TPixelBuffer& pattern = Look.HasShadow() ? Look.ShadowPattern->Image() : TPixelBuffer();
    const TPixel black = ColorToPixel(clBlack);
    std::vector<bool> outline(std::size_t(std::max(Look.Width, 0)) * std::size_t(std::max(Look.Height, 0)));
    for (int y = 0; y < Look.Height; ++y)
        for (int x = 0; x < Look.Width; ++x) {
            bool own = balloon->Image().At(x, y) == black;
            if (!own && shadow && !pattern.Empty())
                own = shadow->Image().At(x, y) == black &&
                      pattern.At(x % pattern.Width, y % pattern.Height) == black;
            outline[std::size_t(y) * std::size_t(Look.Width) + std::size_t(x)] = own;
        }
    return outline;
}

}  // namespace gadgets
