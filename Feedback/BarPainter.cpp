/*
 * Paints a bar meter in two stages, the ring of border and bevel and then the bar with its text,
 * which can also be called apart. Both take their rectangles from BarInnerRect, so they agree on
 * where the ring ends. DrawBar splits the inner rectangle, prepares font and text alignment, and
 * passes on to the plain or the picture drawing. Brush, pen and alignment stay changed on the
 * canvas afterwards.
 */
#include "Feedback/BarPainter.h"

#include <memory>

namespace gadgets {

using namespace vcl;

void PaintBar(TCanvas& ACanvas, const TBarLook& Look) {
    PaintBarFrame(ACanvas, Look);
    PaintBarInside(ACanvas, Look);
}

void PaintBarFrame(TCanvas& ACanvas, const TBarLook& Look) {
    const TRect client(0, 0, Look.Width, Look.Height);
    if (Look.Framed) DrawBorder(ACanvas, client);
    // Depth 0 and btNone take off the frame's pixel alone, so the bevel starts right inside the
    // border.
    if (Look.BevelDepth > 0 && Look.BevelType != btNone)
        DrawBevel(ACanvas, BarInnerRect(client, Look.Framed, 0, btNone), Look.BevelDepth, Look.BevelType);
}

void PaintBarInside(TCanvas& ACanvas, const TBarLook& Look) {
    const TRect client(0, 0, Look.Width, Look.Height);
    // A bevel as deep as half the control leaves an inverted rectangle;
    // filling it would paint back over the bevel.
    const TRect inner = BarInnerRect(client, Look.Framed, Look.BevelDepth, Look.BevelType);
    if (!inner.IsEmpty()) DrawBar(ACanvas, inner, Look);
}

// TBarFrame copies only the ring when this is true, so a wrong true would leave old pixels inside.
// False is merely cautious: a picture may cover everything and still gets it. The Percent test
// must stay in step with the one in DrawPlainBar.
bool PaintsAllInside(const TBarLook& Look) {
    const TRect inner = BarInnerRect(TRect(0, 0, Look.Width, Look.Height), Look.Framed, Look.BevelDepth, Look.BevelType);
    if (inner.IsEmpty() || Look.Style != msStandard || (Look.Picture && !Look.Picture->Empty())) return false;
    // A full bar leaves out its remaining part.
    return Look.Percent < 100 || BarParts(inner, Look.Completed, Look.Total, Look.Direction).Remaining.IsEmpty();
}

void DrawBorder(TCanvas& ACanvas, const TRect& R) {
    // With a clear brush Rectangle draws the outline and leaves the inside as it was.
    ACanvas.Brush()->SetStyle(bsClear);
    ACanvas.Pen()->SetColor(clWindowFrame);
    ACanvas.Rectangle(R);
}

void DrawBevel(TCanvas& ACanvas, TRect R, int Depth, TBevelType Type) {
    const TColor first = Type == btInset ? clBtnHighlight : clBtnShadow;
    const TColor second = Type == btInset ? clBtnShadow : clBtnHighlight;
    // Each ring is one closed run from the bottom-left corner, every line starting where the last
    // stopped: the first colour takes bottom and right, the second top and left. The rectangle
    // then shrinks by a pixel for the next ring.
    for (int ring = 1; ring <= Depth; ++ring) {
        // Lines leave out their end point, so the bottom-left corner pixel
        // of each ring takes the first colour and the top-right the second.
        ACanvas.Pen()->SetColor(first);
        ACanvas.MoveTo(R.Left, R.Bottom - 1);
        ACanvas.LineTo(R.Right - 1, R.Bottom - 1);
        ACanvas.LineTo(R.Right - 1, R.Top);
        ACanvas.Pen()->SetColor(second);
        ACanvas.LineTo(R.Left, R.Top);
        ACanvas.LineTo(R.Left, R.Bottom - 1);
        InflateRect(R, -1, -1);
    }
}

namespace {

void DrawPlainBar(TCanvas& ACanvas, const TBarParts& parts, TPoint at, const TBarLook& Look) {
    TFont& font = *ACanvas.Font();
    // The font is the canvas's own, so its colour is put back at the end; otherwise a later paint
    // with UseFontColor would show the bar's colour.
    const TColor fontColor = font.Color();
    if (!Look.UseFontColor) font.SetColor(Look.BackColor);
    ACanvas.Brush()->SetColor(Look.ForeColor);
    // The text is drawn twice from the same origin, each time clipped to one part, so a letter
    // crossing the bar's edge changes colour right there.
    ACanvas.TextRect(parts.Done, at.X, at.Y, Look.Text);
    if (Look.Percent < 100) {
        if (!Look.UseFontColor) font.SetColor(Look.ForeColor);
        ACanvas.Brush()->SetColor(Look.BackColor);
        ACanvas.TextRect(parts.Remaining, at.X, at.Y, Look.Text);
    }
    font.SetColor(fontColor);
}

void DrawPictureBar(TCanvas& ACanvas, const TRect& R, const TBarParts& parts, const TBarLook& Look) {
    const TBitmap& picture = *Look.Picture;
    if (Look.DrawStyle == dsStretch) {
        // The whole picture is scaled into the done part, so it widens or grows taller with the
        // bar, while tiles keep their size.
        ACanvas.StretchDraw(parts.Done, &picture);
        ACanvas.Brush()->SetColor(Look.BackColor);
        ACanvas.FillRect(parts.Remaining);
        return;
    }
    {
        // The tiles are laid on a bitmap of the inner rectangle's size, so
        // they stay anchored at its top-left corner and clipped to it.
        auto tiles = std::make_unique<TBitmap>();
        tiles->SetWidth(R.Width());
        tiles->SetHeight(R.Height());
        TileBitmap(*tiles, picture);
        ACanvas.Draw(R.Left, R.Top, tiles.get());
    }
    const TRect& e = parts.Remaining;
    if (Look.DrawStyle == dsTile) {
        ACanvas.Brush()->SetColor(Look.BackColor);
        ACanvas.FillRect(e);
    } else {
        ACanvas.Brush()->SetColor(clWhite);
        // A white brush with PATINVERT flips every colour bit: red (255, 0, 0) turns to cyan (0,
        // 255, 255). The text is drawn later and is not flipped.
        PatBlt(ACanvas.Handle(), e.Left, e.Top, e.Width(), e.Height(), PATINVERT);
    }
}

}  // namespace

void DrawBar(TCanvas& ACanvas, const TRect& R, const TBarLook& Look) {
    const TBarParts parts = BarParts(R, Look.Completed, Look.Total, Look.Direction);
    if (Look.Font) ACanvas.SetFont(Look.Font);
    ACanvas.Brush()->SetStyle(bsSolid);
    if (Look.Style != msStandard) return;

    // Measured after SetFont, so the height is that of the font in use. A fixed letter keeps the
    // line in place whatever Text holds: a height of 40 and letters of 16 put the top at 12.
    const TPoint at = BarTextOrigin(Look.Width, Look.Height, ACanvas.TextHeight("X"));
    // Makes at.X the middle of the text; without it the text would start there.
    SetTextAlign(ACanvas.Handle(), TA_CENTER);

    if (!Look.Picture || Look.Picture->Empty()) {
        DrawPlainBar(ACanvas, parts, at, Look);
        return;
    }
    DrawPictureBar(ACanvas, R, parts, Look);
    // A solid brush would make TextRect fill R and hide the picture just drawn.
    ACanvas.Brush()->SetStyle(bsClear);
    ACanvas.TextRect(R, at.X, at.Y, Look.Text);
}

void TileBitmap(TBitmap& Target, const TBitmap& Picture) {
    const int pw = Picture.Width(), ph = Picture.Height();
    // A picture without pixels gives no rows, so nothing is drawn. For a 100 x 20 target and 32 x
    // 16 tiles it is 2 rows of 4, the last ones cut off at the bitmap's edge.
    const TTileGrid grid = TileGrid(Target.Width(), Target.Height(), pw, ph);
    TCanvas& canvas = *Target.Canvas();
    for (int i = 0; i < grid.Rows; ++i)
        for (int j = 0; j < grid.Columns; ++j) canvas.Draw(j * pw, i * ph, &Picture);
}

}  // namespace gadgets
