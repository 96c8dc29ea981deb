/*
 * Lays out, hit tests and paints the frame round a window's client rectangle. The caption bar and
 * the boxes are derived from that rectangle by the same helpers for drawing and for hit testing,
 * so a press lands on what is seen. A popup has no frame: its margins are empty, nothing is drawn
 * and only its client area is hit.
 */
#include "vcl/backend/headless/HeadlessFrame.h"

#include <algorithm>

#include "vcl/graphics/Canvas.h"

namespace vcl {

namespace {

// Right and bottom are exclusive. Bounds are clipped to the buffer first, so a frame partly off
// the screen is cut and one wholly off it draws nothing.
void Fill(TPixelBuffer& s, int l, int t, int r, int b, TPixel p) {
    l = std::max(l, 0);
    t = std::max(t, 0);
    r = std::min(r, s.Width);
    b = std::min(b, s.Height);
    for (int y = t; y < b; ++y)
        for (int x = l; x < r; ++x) s.At(x, y) = p;
}

TRect Outer(const TRect& c) {
    return TRect(c.Left - kHeadlessBorder, c.Top - kHeadlessBorder - kHeadlessCaption,
                 c.Right + kHeadlessBorder, c.Bottom + kHeadlessBorder);
}

// Stops one row short of the client to leave room for the dividing line: with c.Top at 100 the bar
// ends at 99, and row 99 is the line.
TRect CaptionBar(const TRect& c) {
    return TRect(c.Left, c.Top - kHeadlessCaption, c.Right, c.Top - 1);
}

}  // namespace

TRect HeadlessFrameMargins(const TWindowParams& params) {
    if (params.Popup) return TRect();
    // The widths of the four sides, not a rectangle on the screen.
    return TRect(kHeadlessBorder, kHeadlessBorder + kHeadlessCaption, kHeadlessBorder, kHeadlessBorder);
}

TRect HeadlessCloseBox(const TRect& c) {
    TRect bar = CaptionBar(c);
    int top = bar.Top + (bar.Height() - kHeadlessBoxSize) / 2;
    return TRect(bar.Right - 2 - kHeadlessBoxSize, top, bar.Right - 2, top + kHeadlessBoxSize);
}

TRect HeadlessMinimizeBox(const TRect& c) {
    TRect close = HeadlessCloseBox(c);
    return TRect(close.Left - 2 - kHeadlessBoxSize, close.Top, close.Left - 2, close.Bottom);
}

TFramePart HeadlessFrameHit(const TWindowParams& params, const TRect& c, TPoint p) {
    if (c.Contains(p)) return TFramePart::Client;
    if (params.Popup || !Outer(c).Contains(p)) return TFramePart::None;
    // The boxes lie within the caption bar, so they are tested before it. Without a minimize box
    // its place counts as caption.
    if (HeadlessCloseBox(c).Contains(p)) return TFramePart::CloseBox;
    if (params.MinimizeBox && HeadlessMinimizeBox(c).Contains(p)) return TFramePart::MinimizeBox;
    if (CaptionBar(c).Contains(p)) return TFramePart::Caption;
    return TFramePart::Border;
}

void DrawHeadlessFrame(TPixelBuffer& s, const TWindowParams& params, const TRect& c, bool active) {
    if (params.Popup) return;
    const TPixel frame = 0x000000, face = 0xC0C0C0, light = 0xFFFFFF, shadow = 0x808080;
    const TPixel caption = active ? 0x000080 : 0x808080;
    TRect o = Outer(c);
    Fill(s, o.Left, o.Top, o.Right, o.Bottom, frame);
    // Inset by one pixel, which leaves the first fill as an outline. The client area is painted
    // too, and Compose then puts the window's picture over it.
    Fill(s, o.Left + 1, o.Top + 1, o.Right - 1, o.Bottom - 1, face);
    TRect bar = CaptionBar(c);
    Fill(s, bar.Left, bar.Top, bar.Right, bar.Bottom, caption);
    Fill(s, c.Left, bar.Bottom, c.Right, c.Top, frame);  // line between caption and client
    auto box = [&](const TRect& b) {
        Fill(s, b.Left, b.Top, b.Right, b.Bottom, face);
        Fill(s, b.Left, b.Top, b.Right, b.Top + 1, light);
        Fill(s, b.Left, b.Top, b.Left + 1, b.Bottom, light);
        // Drawn after the light edges, so the corners they share end up in shadow.
        Fill(s, b.Left, b.Bottom - 1, b.Right, b.Bottom, shadow);
        Fill(s, b.Right - 1, b.Top, b.Right, b.Bottom, shadow);
    };
    TRect close = HeadlessCloseBox(c);
    box(close);
    for (int i = 3; i < kHeadlessBoxSize - 3; ++i) {  // the cross
        Fill(s, close.Left + i, close.Top + i, close.Left + i + 1, close.Top + i + 1, frame);
        Fill(s, close.Right - 1 - i, close.Top + i, close.Right - i, close.Top + i + 1, frame);
    }
    if (params.MinimizeBox) {
        TRect m = HeadlessMinimizeBox(c);
        box(m);
        Fill(s, m.Left + 3, m.Bottom - 5, m.Right - 3, m.Bottom - 3, frame);
    }
    if (!params.Title.empty()) {
        // The title, left in the bar and cut before the boxes.
        TRect text(bar.Left + 4, bar.Top, (params.MinimizeBox ? HeadlessMinimizeBox(c) : close).Left - 2, bar.Bottom);
        // In a narrow window the boxes leave no room for text.
        if (text.IsEmpty()) return;
        try {
            TCanvas canvas;
            canvas.SetTarget(&s, TPoint(), TRegion(text));
            canvas.Font()->SetColor(clWhite);
            canvas.Font()->SetStyle(TFontStyles{fsBold});
            canvas.Brush()->SetStyle(bsClear);
            canvas.TextOut(text.Left, text.Top + (text.Height() - canvas.TextHeight(params.Title)) / 2, params.Title);
        } catch (const std::exception&) {
            // Without a usable font the caption stays a plain bar.
        }
    }
}

}  // namespace vcl
