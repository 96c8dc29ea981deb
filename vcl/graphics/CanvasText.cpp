// The canvas's text calls. Glyphs come from the font engine as runs of
// pixels and go through the canvas's span fill, so text is cut by the same
// clip as every shape and never lands outside the target buffer.
#include <algorithm>
#include <climits>
#include <cstring>
#include <string_view>

#include "vcl/graphics/Canvas.h"
#include "vcl/graphics/raster/Paint.h"
#include "vcl/graphics/text/FontEngine.h"
#include "vcl/graphics/text/GlyphRuns.h"
#include "vcl/graphics/text/TextLayout.h"
#include "vcl/graphics/text/TextSpans.h"
#include "vcl/system/SpareVectors.h"

namespace vcl {
namespace {

std::shared_ptr<TFontFace> FaceOf(const TFont& font) {
    TFontStyles style = font.Style();
    return TFontEngine::Default().Font(TFontRequest{font.Name(), font.Height(), style.Contains(fsBold),
                                                    style.Contains(fsItalic), style.Contains(fsUnderline),
                                                    style.Contains(fsStrikeOut)});
}

// A rectangle in device pixels, in plain ints: a logical rectangle moved by
// the origin may leave the 16-bit range.
struct TDeviceBox {
    int Left = INT_MIN / 2, Top = INT_MIN / 2, Right = INT_MAX / 2, Bottom = INT_MAX / 2;
};

TDeviceBox ToDevice(const TCanvas& canvas, const TRect& r) {
    TPoint o = canvas.Origin();
    return {r.Left + o.X, r.Top + o.Y, r.Right + o.X, r.Bottom + o.Y};
}

// Fills a run of one row, cut to Box first and then to the canvas's clip.
void FillRun(TCanvas& canvas, const TDeviceBox& box, int y, int x0, int x1, TPixel value) {
    if (y < box.Top || y >= box.Bottom) return;
    x0 = std::max(x0, box.Left);
    x1 = std::min(x1, box.Right);
    if (x0 < x1) canvas.FillSpanDevice(y, x0, x1, value);
}

// Fills a kept run with its cell's top-left corner at device (DX, DY), cut
// to Box and the canvas's clip as FillRun cuts each run. Under the usual
// one-rectangle clip the two are met once for the whole run.
void FillGlyphRun(TCanvas& canvas, const TDeviceBox& box, int dx, int dy, const TGlyphRun& run, TPixel value) {
    const TRegion& clip = canvas.ClipRegion();
    if (clip.Rects().size() != 1) {
        for (const TRunSpan& s : run.Spans) FillRun(canvas, box, dy + s.Y, dx + s.X0, dx + s.X1, value);
        return;
    }
    const TRect& r = clip.Rects()[0];
    const int left = std::max(box.Left, int(r.Left)), right = std::min(box.Right, int(r.Right));
    const int top = std::max(box.Top, int(r.Top)), bottom = std::min(box.Bottom, int(r.Bottom));
    if (left >= right || top >= bottom) return;
    TPixelBuffer& target = *canvas.Target();
    value &= raster::PixelMask;
    for (const TRunSpan& s : run.Spans) {
        const int y = dy + s.Y;
        if (y < top || y >= bottom) continue;
        const int a = std::max(dx + s.X0, left), b = std::min(dx + s.X1, right);
        if (a < b) FillPixels(target.Row(y) + a, std::size_t(b - a), value);
    }
}

struct TLineStyle {
    bool OpaqueCells = false;  // fill each character cell with the background first
    bool Underline = false;
    bool StrikeOut = false;
};

// The kept run of a line in this style, or none: then it is drawn glyph
// by glyph.
const TGlyphRun* KeptRun(TFontFace& face, std::string_view text, TLineStyle style) {
    return TGlyphRuns::ForThisThread().Run(face, text, style.Underline, style.StrikeOut);
}

// Draws one line with its cell's top-left corner at logical (X, Top), from
// Kept, its kept run, where there is one.
void DrawLine(TCanvas& canvas, TFontFace& face, const TGlyphRun* kept, int x, int top, std::string_view text,
              const TDeviceBox& box, TLineStyle style, const std::vector<int>* prefixed = nullptr) {
    const int dx = x + canvas.Origin().X;
    const int dy = top + canvas.Origin().Y;
    if (style.OpaqueCells) {
        const TPixel back = TCanvas::ColorPixel(canvas.BkColor());
        const int width = kept ? kept->Width : face.TextWidth(text);
        for (int y = dy; y < dy + face.Metrics().Height; ++y) FillRun(canvas, box, y, dx, dx + width, back);
    }
    const TPixel fore = TCanvas::ColorPixel(canvas.TextColor());
    auto run = [&](int y, int x0, int x1) { FillRun(canvas, box, y, x0, x1, fore); };
    if (kept)
        FillGlyphRun(canvas, box, dx, dy, *kept, fore);
    else
        ForEachTextSpan(face, dx, dy, text, style.Underline, style.StrikeOut, run);
    if (prefixed)
        for (int index : *prefixed) ForEachUnderlineSpan(face, dx, dy, text, std::size_t(index), run);
}

TLineStyle StyleOf(const TCanvas& canvas) {
    TFontStyles font = canvas.Font()->Style();
    return {canvas.BkMode() == OPAQUE, font.Contains(fsUnderline), font.Contains(fsStrikeOut)};
}

// Where output at (X, Y) puts the text's cell under the alignment flags.
// TA_CENTER includes the TA_RIGHT bit, so it is tested first.
TPoint AlignedCell(unsigned align, int x, int y, int width, const TFontMetrics& m) {
    if ((align & TA_CENTER) == TA_CENTER)
        x -= width / 2;
    else if (align & TA_RIGHT)
        x -= width;
    if ((align & TA_BASELINE) == TA_BASELINE)
        y -= m.Ascent;
    else if (align & TA_BOTTOM)
        y -= m.Height;
    return TPoint(x, y);
}

}  // namespace

void TCanvas::TextOut(int X, int Y, const std::string& Text) {
    if (!FState.Target || Text.empty()) return;
    auto face = FaceOf(*FFont);
    const TLineStyle style = StyleOf(*this);
    const TGlyphRun* kept = KeptRun(*face, Text, style);
    TPoint cell = AlignedCell(FState.TextAlign, X, Y, kept ? kept->Width : face->TextWidth(Text), face->Metrics());
    DrawLine(*this, *face, kept, cell.X, cell.Y, Text, TDeviceBox(), style);
    Changed();
}

// Like the platform's clipped, opaque text output: nothing outside Rect is
// touched, and a brush that is not clear fills Rect first, text or none.
void TCanvas::TextRect(const TRect& Rect, int X, int Y, const std::string& Text) {
    if (!FState.Target) return;
    const TDeviceBox box = ToDevice(*this, Rect);
    if (box.Left >= box.Right || box.Top >= box.Bottom) return;
    if (FBrush->Style() != bsClear) {
        const TPixel back = ColorPixel(FState.BkColor);
        for (int y = box.Top; y < box.Bottom; ++y) FillRun(*this, box, y, box.Left, box.Right, back);
    }
    if (!Text.empty()) {
        auto face = FaceOf(*FFont);
        TLineStyle style = StyleOf(*this);
        // The cells would be filled with the background Rect already has.
        if (FBrush->Style() != bsClear) style.OpaqueCells = false;
        const TGlyphRun* kept = KeptRun(*face, Text, style);
        TPoint cell = AlignedCell(FState.TextAlign, X, Y, kept ? kept->Width : face->TextWidth(Text), face->Metrics());
        DrawLine(*this, *face, kept, cell.X, cell.Y, Text, box, style);
    }
    Changed();
}

int TCanvas::TextWidth(const std::string& Text) { return FaceOf(*FFont)->TextWidth(Text); }

// The cell height: the same for every text, as the platform measures it.
int TCanvas::TextHeight(const std::string&) { return FaceOf(*FFont)->Metrics().Height; }

TPoint TCanvas::TextExtent(const std::string& Text) {
    auto face = FaceOf(*FFont);
    return TPoint(face->TextWidth(Text), face->Metrics().Height);
}

// DrawText places its lines itself; the text alignment of the canvas is for
// TextOut and TextRect and plays no part here.
int DrawText(HDC DC, const char* Text, int Count, TRect* Rect, unsigned Flags) {
    if (!DC || !Rect) return 0;
    std::string_view text;
    if (Text) text = Count < 0 ? std::string_view(Text, std::strlen(Text)) : std::string_view(Text, std::size_t(Count));
    auto face = FaceOf(*DC->Font());
    TTextMeasurer measurer{[&](char32_t c) { return face->Advance(c); }, face->Metrics().Height};
    TTextLayout layout = LayoutText(text, *Rect, Flags, measurer);
    const TSpareVectors<TLaidOutLine>::TGiveBack linesBack(layout.Lines);
    if (Flags & DT_CALCRECT) {
        Rect->Right = layout.Extent.Right;
        Rect->Bottom = layout.Extent.Bottom;
        return layout.Height;
    }
    if (!DC->Target() || layout.Lines.empty()) return layout.Height;
    const TDeviceBox box = (Flags & DT_NOCLIP) ? TDeviceBox() : ToDevice(*DC, *Rect);
    const TLineStyle style = StyleOf(*DC);
    for (const TLaidOutLine& line : layout.Lines)
        DrawLine(*DC, *face, KeptRun(*face, line.Text, style), line.X, line.Y, line.Text, box, style,
                 &line.Underlined);
    DC->Changed();
    return layout.Height;
}

// Returns the previous flags, or the platform's GDI_ERROR for no canvas.
unsigned SetTextAlign(HDC DC, unsigned Flags) {
    if (!DC) return 0xFFFFFFFFu;
    unsigned old = DC->TextAlignFlags();
    DC->SetTextAlignFlags(Flags);
    return old;
}

}  // namespace vcl
