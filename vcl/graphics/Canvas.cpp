/*
 * Turns a canvas's drawing calls into work for the raster code. A shape call reads the pen, brush
 * and state of the moment into a style, builds a painter over the target and clip, and then tells
 * the listener through Changed. Picture copies go through StretchBlt to BlitFrom, which works out
 * what the ternary operation needs and hands over to the raster blitter. Logical coordinates
 * become device ones by adding the origin, and the clip is held in device coordinates, cut to the
 * buffer. Brush and font changes also write the background and text colours in the shared state,
 * so the order of assigning objects and setting colours matters.
 */
#include "vcl/graphics/Canvas.h"

#include <utility>

#include "vcl/graphics/Bitmap.h"
#include "vcl/graphics/Graphic.h"
#include "vcl/graphics/raster/Blit.h"
#include "vcl/graphics/raster/Paint.h"
#include "vcl/graphics/raster/Rop.h"
#include "vcl/graphics/raster/ShapePainter.h"

#include "vcl/classes/ClassBuilder.h"

namespace vcl {

VCL_PUBLISH(TCanvas) {}

using raster::TInk;

// The handlers are hooked up after the objects exist, so creating the font reports nothing and its
// colour is copied by hand. The background needs no such step: the state starts white and opaque,
// which is what BrushChanged would give for the default solid white brush.
TCanvas::TCanvas() : FPen(new TPen), FBrush(new TBrush), FFont(new TFont) {
    FPen->SetOnChange(TNotifyEvent(this, &TCanvas::PenChanged));
    FBrush->SetOnChange(TNotifyEvent(this, &TCanvas::BrushChanged));
    FFont->SetOnChange(TNotifyEvent(this, &TCanvas::FontChanged));
    FState.TextColor = FFont->Color();
}

TCanvas::~TCanvas() = default;

// Nothing to do: the pen is read afresh by ShapeStyle at each shape call, and no state is derived
// from it.
void TCanvas::PenChanged(TObject*) {}

// Overwrites any background colour or mode set through the handle. A brush that is not solid
// leaves BkColor as it was and changes the mode alone.
void TCanvas::BrushChanged(TObject*) {
    if (FBrush->Style() == bsSolid) {
        FState.BkColor = FBrush->Color();
        FState.BkMode = OPAQUE;
    } else {
        FState.BkMode = TRANSPARENT;
    }
}

void TCanvas::FontChanged(TObject*) { FState.TextColor = FFont->Color(); }

void TCanvas::Changed() {
    if (FOnChange) FOnChange(this);
    // Cleared after the listener has run, so the next call that sets no area reports an empty one
    // instead of this call's bounds.
    FChangedArea = TRect();
}

// --- Target and clip ---------------------------------------------------------

void TCanvas::SetTarget(TPixelBuffer* Buffer, TPoint Origin, const TRegion& Clip) {
    if (Clip.Rects().size() <= 1) {
        // The usual clip, one rectangle: cut and set in place. A region
        // holds one rectangle without allocating, so nothing here can fail
        // half-way.
        const TRect r = Buffer && !Clip.Rects().empty()
                            ? IntersectRect(Clip.Rects()[0], TRect(0, 0, Buffer->Width, Buffer->Height))
                            : TRect();
        // The buffer is held as a plain pointer and is not owned: it has to outlive its use here
        // or be replaced by another SetTarget. As an example of the cut above, a clip of (-5, 0,
        // 50, 40) on a 40 x 30 buffer becomes (0, 0, 40, 30).
        FState.Target = Buffer;
        FState.Origin = Origin;
        FState.TargetClip.Clear();
        FState.TargetClip.Union(r);
        FState.Clip = FState.TargetClip;
        return;
    }
    // The clips are made before anything changes: a canvas left with a new
    // buffer and the old, larger clip would draw outside the buffer.
    TRegion targetClip;
    // Without a buffer both clips stay empty.
    if (Buffer) {
        targetClip = Clip;
        targetClip.Intersect(TRect(0, 0, Buffer->Width, Buffer->Height));
    }
    TRegion clip = targetClip;
    FState.Target = Buffer;
    FState.Origin = Origin;
    FState.TargetClip = std::move(targetClip);
    FState.Clip = std::move(clip);
}

void TCanvas::SetTarget(TPixelBuffer* Buffer) {
    TRegion all;
    if (Buffer) all = TRegion(TRect(0, 0, Buffer->Width, Buffer->Height));
    SetTarget(Buffer, TPoint(0, 0), all);
}

void TCanvas::RestoreDefaults(bool FontAndBrush) {
    // Shared default objects, built on the first call and then just copied from.
    static const TPen pen;
    static const TBrush brush;
    static const TFont font;
    // The objects are assigned before the state is replaced, because assigning the brush runs
    // BrushChanged, which writes to FState. The fresh state then has the last word.
    FPen->Assign(pen);
    if (FontAndBrush) {
        FBrush->Assign(brush);
        FFont->Assign(font);
    }
    // The clips are rebuilt in the regions already held, so reusing a
    // canvas allocates nothing.
    TCanvasState fresh;
    fresh.Target = FState.Target;
    fresh.TargetClip = std::move(FState.TargetClip);
    fresh.Clip = std::move(FState.Clip);
    // Taken from the font rather than from the state's default, so it also fits when the caller's
    // font was left in place.
    fresh.TextColor = FFont->Color();
    FState = std::move(fresh);
    FState.TargetClip.Clear();
    if (FState.Target) FState.TargetClip.Union(TRect(0, 0, FState.Target->Width, FState.Target->Height));
    FState.Clip = FState.TargetClip;
    FChangedArea = TRect();
}

// Device to logical, so the origin is subtracted: a clip starting at device column 30 with origin
// 10 gives a logical left of 20.
TRect TCanvas::ClipRect() const {
    TRect r = FState.Clip.Bounds();
    if (r.IsEmpty()) return TRect();
    OffsetRect(r, -FState.Origin.X, -FState.Origin.Y);
    return r;
}

void TCanvas::IntersectClipRect(const TRect& Rect) {
    TRect r = Rect;
    OffsetRect(r, FState.Origin.X, FState.Origin.Y);
    // Successive calls can just shrink the clip; TargetClip is left alone. To widen it again,
    // restore a saved state, set the target or call RestoreDefaults.
    FState.Clip.Intersect(r);
}

// --- Inks --------------------------------------------------------------------

namespace {

// The brush as an ink; false for a clear brush.
bool BrushInk(const TCanvas& c, int rop2, TInk& ink) {
    const TBrush& b = *c.Brush();
    ink = TInk();
    ink.rop2 = rop2;
    // The pattern is tested before the style, so a brush with a bitmap paints even when its style
    // is bsClear. The ink points into the brush's own bitmap, so it must be used before that
    // bitmap is replaced.
    if (b.Bitmap() && !b.Bitmap()->Empty()) {
        ink.kind = TInk::Pattern;
        ink.pattern = &b.Bitmap()->Image();
        ink.mono = b.Bitmap()->Monochrome();
        ink.fore = TCanvas::ColorPixel(c.TextColor());
        ink.back = TCanvas::ColorPixel(c.BkColor());
    } else if (b.Style() == bsClear) {
        return false;
    } else if (b.Style() == bsSolid) {
        ink.color = TCanvas::ColorPixel(b.Color());
    } else {
        ink.kind = TInk::Hatch;
        raster::HatchBits(int(b.Style()), ink.hatch);
        ink.color = TCanvas::ColorPixel(b.Color());
        ink.back = TCanvas::ColorPixel(c.BkColor());
        ink.opaque = c.BkMode() == OPAQUE;
    }
    // The brush origin is already in device coordinates, so the canvas origin is not added.
    ink.orgX = c.BrushOrigin().X;
    ink.orgY = c.BrushOrigin().Y;
    return true;
}

}  // namespace

// --- Shapes ------------------------------------------------------------------

namespace {

// What a shape call draws with: its outline (the pen, and the background
// for a dashed pen's gaps), its fill (the brush), or both.
enum class TShapeParts { Outline, Fill, OutlineAndFill };

raster::TShapeStyle ShapeStyle(const TCanvas& c, TShapeParts parts) {
    const TPen& pen = *c.Pen();
    raster::TShapeStyle style;
    // The pen's mode is set for every kind of shape, so it also governs how a fill combines with
    // the pixels below.
    style.rop2 = PenModeToRop2(pen.Mode());
    if (parts != TShapeParts::Fill) {
        style.penVisible = pen.Style() != psClear;
        style.penWidth = pen.Width();
        style.insideFrame = pen.Style() == psInsideFrame;
        // Clear and inside-frame pens pass 0 here, since penVisible and insideFrame already carry
        // what sets them apart.
        style.dashStyle = style.penVisible && !style.insideFrame ? int(pen.Style()) : 0;
        style.penColor = TCanvas::ColorPixel(pen.Color());
        style.gapsPainted = c.BkMode() == OPAQUE;
        style.gapColor = TCanvas::ColorPixel(c.BkColor());
    }
    // With a clear brush BrushInk returns false, which leaves the outline to be drawn without a
    // fill.
    if (parts != TShapeParts::Outline) style.brushVisible = BrushInk(c, style.rop2, style.brush);
    return style;
}

raster::TShapePainter ShapePainter(TCanvas& c, TShapeParts parts) {
    return raster::TShapePainter(c.Target(), c.ClipRegion(), {c.Origin().X, c.Origin().Y},
                                 ShapeStyle(c, parts));
}

}  // namespace

void TCanvas::MoveTo(int X, int Y) { FState.PenPos = TPoint(X, Y); }

void TCanvas::LineTo(int X, int Y) {
    raster::TShapePainter p = ShapePainter(*this, TShapeParts::Outline);
    p.Line(FState.PenPos.X, FState.PenPos.Y, X, Y);
    // The pen position moves on even if the line was clipped away, so a chain of LineTo calls
    // keeps its shape.
    FState.PenPos = TPoint(X, Y);
    // Lines paint through the stroke alone, so its bounds are all they touched.
    FChangedArea = p.Painted();
    Changed();
}

void TCanvas::Polyline(const TPoint* Points, int Count) {
    raster::TShapePainter p = ShapePainter(*this, TShapeParts::Outline);
    // A false result ends the call with no change reported; the other shapes tested this way do
    // the same.
    if (!p.Polyline(Points, Count)) return;
    FChangedArea = p.Painted();
    Changed();
}

void TCanvas::Polygon(const TPoint* Points, int Count) {
    // Any mode other than WINDING is treated as alternate.
    const bool winding = FState.PolyFillMode == WINDING;
    if (ShapePainter(*this, TShapeParts::OutlineAndFill).Polygon(Points, Count, winding)) Changed();
}

void TCanvas::FillRect(const TRect& Rect) {
    if (ShapePainter(*this, TShapeParts::Fill).FillRect(Rect)) Changed();
}

void TCanvas::FrameRect(const TRect& Rect) {
    // The frame is painted with the brush, not the pen, hence the Fill part.
    if (ShapePainter(*this, TShapeParts::Fill).FrameRect(Rect)) Changed();
}

void TCanvas::Rectangle(int X1, int Y1, int X2, int Y2) {
    if (ShapePainter(*this, TShapeParts::OutlineAndFill).Rectangle(X1, Y1, X2, Y2)) Changed();
}

void TCanvas::Ellipse(int X1, int Y1, int X2, int Y2) {
    if (ShapePainter(*this, TShapeParts::OutlineAndFill).Ellipse(X1, Y1, X2, Y2)) Changed();
}

void TCanvas::RoundRect(int X1, int Y1, int X2, int Y2, int X3, int Y3) {
    if (ShapePainter(*this, TShapeParts::OutlineAndFill).RoundRect(X1, Y1, X2, Y2, X3, Y3))
        Changed();
}

// Arcs, chords and pies report a change even when there was nothing to
// draw.
void TCanvas::Arc(int X1, int Y1, int X2, int Y2, int X3, int Y3, int X4, int Y4) {
    ShapePainter(*this, TShapeParts::Outline)
        .ArcShape(raster::TArcKind::Arc, X1, Y1, X2, Y2, X3, Y3, X4, Y4);
    Changed();
}

void TCanvas::Chord(int X1, int Y1, int X2, int Y2, int X3, int Y3, int X4, int Y4) {
    ShapePainter(*this, TShapeParts::OutlineAndFill)
        .ArcShape(raster::TArcKind::Chord, X1, Y1, X2, Y2, X3, Y3, X4, Y4);
    Changed();
}

void TCanvas::Pie(int X1, int Y1, int X2, int Y2, int X3, int Y3, int X4, int Y4) {
    ShapePainter(*this, TShapeParts::OutlineAndFill)
        .ArcShape(raster::TArcKind::Pie, X1, Y1, X2, Y2, X3, Y3, X4, Y4);
    Changed();
}

// --- Pixels and pictures -----------------------------------------------------

TColor TCanvas::Pixels(int X, int Y) const {
    int x = X + FState.Origin.X, y = Y + FState.Origin.Y;
    // The clip lies within the buffer, so this test also keeps At inside it. With origin 10,
    // logical X 5 is looked up in device column 15.
    if (!FState.Target || !FState.Clip.Contains(x, y)) return -1;
    return PixelToColor(FState.Target->At(x, y));
}

void TCanvas::SetPixels(int X, int Y, TColor Value) {
    SetPixelDevice(X + FState.Origin.X, Y + FState.Origin.Y, ColorPixel(Value));
    // Reported even when the clip rejected the pixel.
    Changed();
}

void TCanvas::FillSpanDevice(int Y, int X0, int X1, TPixel Value) {
    if (!FState.Target) return;
    if (FState.Clip.Rects().size() == 1) {
        // The usual clip, one rectangle within the buffer: text fills many
        // short runs, so each is cut to it directly.
        const TRect& r = FState.Clip.Rects()[0];
        if (Y < r.Top || Y >= r.Bottom) return;
        const int a = std::max(X0, int(r.Left)), b = std::min(X1, int(r.Right));
        // The span is half open: with a clip from 10 to 50, a run from 5 to 20 fills columns 10 to
        // 19. An empty or reversed run fails a < b, which also keeps the unsigned count from
        // wrapping. No change is reported from here, so that is left to the caller.
        if (a < b) FillPixels(FState.Target->Row(Y) + a, std::size_t(b - a), Value & raster::PixelMask);
        return;
    }
    TInk ink;
    ink.color = Value;
    raster::PaintSpan(*FState.Target, FState.Clip, Y, X0, X1, ink);
}

void TCanvas::SetPixelDevice(int X, int Y, TPixel Value) {
    if (FState.Target && FState.Clip.Contains(X, Y)) FState.Target->At(X, Y) = Value & raster::PixelMask;
}

void TCanvas::Draw(int X, int Y, const TGraphic* Graphic) {
    if (!Graphic || Graphic->Empty()) return;
    Graphic->Draw(*this, TRect(X, Y, X + Graphic->Width(), Y + Graphic->Height()));
}

void TCanvas::StretchDraw(const TRect& Rect, const TGraphic* Graphic) {
    if (!Graphic || Graphic->Empty()) return;
    Graphic->Draw(*this, Rect);
}

void TCanvas::CopyRect(const TRect& Dest, TCanvas* Canvas, const TRect& Source) {
    if (!Canvas) return;
    // Both rectangles are logical, each on its own canvas; StretchBlt and BlitFrom add the two
    // origins. The copy mode is this canvas's, not the source's.
    StretchBlt(this, Dest.Left, Dest.Top, Dest.Width(), Dest.Height(), Canvas, Source.Left,
               Source.Top, Source.Width(), Source.Height(), FState.CopyMode);
}

void TCanvas::BlitFrom(int X, int Y, int W, int H, const TPixelBuffer* Src, int SX, int SY,
                       int SW, int SH, Longint Rop, bool SrcMonochrome,
                       const TPixel* ColorToMonoKey) {
    if (!FState.Target || FState.Clip.IsEmpty() || W == 0 || H == 0) return;
    const unsigned table = raster::Rop3Table(Rop);
    // An operation that ignores the source may come with no source at all, so the null and
    // zero-size tests below apply just when it is used.
    const bool usesS = raster::Rop3UsesSource(table);
    if (usesS && (!Src || SW == 0 || SH == 0)) return;
    TInk brush;
    // An operation that needs a pattern draws nothing with a clear brush. R2_COPYPEN keeps the
    // pen's mode out of it, as the ternary table does the combining.
    if (raster::Rop3UsesPattern(table) && !BrushInk(*this, R2_COPYPEN, brush)) return;
    raster::TBlitSource source;
    source.pixels = usesS ? Src : nullptr;
    source.x = SX;
    source.y = SY;
    source.w = SW;
    source.h = SH;
    source.monochrome = SrcMonochrome;
    source.fore = ColorPixel(FState.TextColor);
    source.back = ColorPixel(FState.BkColor);
    source.monoKey = ColorToMonoKey;
    raster::Blit(*FState.Target, FState.Clip, X + FState.Origin.X, Y + FState.Origin.Y, W, H, source,
                 table, brush);
    // ChangedArea is empty here, so a listener takes the whole clip as changed.
    Changed();
}

// --- Device calls ------------------------------------------------------------

bool PatBlt(HDC DC, int X, int Y, int Width, int Height, Longint Rop) {
    // PATCOPY (table 0xF0) passes; SRCCOPY (table 0xCC) depends on the source and is refused. A
    // true result means the operation was accepted, not that pixels changed: BlitFrom may still
    // return early, for instance on an empty clip.
    if (!DC || raster::Rop3UsesSource(raster::Rop3Table(Rop))) return false;
    DC->BlitFrom(X, Y, Width, Height, nullptr, 0, 0, Width, Height, Rop);
    return true;
}

bool BitBlt(HDC DC, int X, int Y, int Width, int Height, HDC Src, int XSrc, int YSrc,
            Longint Rop) {
    return StretchBlt(DC, X, Y, Width, Height, Src, XSrc, YSrc, Width, Height, Rop);
}

bool StretchBlt(HDC DC, int X, int Y, int Width, int Height, HDC Src, int XSrc, int YSrc,
                int SrcWidth, int SrcHeight, Longint Rop) {
    if (!DC) return false;
    bool usesS = raster::Rop3UsesSource(raster::Rop3Table(Rop));
    // Operations such as PATCOPY get past this with a null Src, and the lines below then avoid
    // touching it.
    if (usesS && (!Src || !Src->Target())) return false;
    const TPixelBuffer* buf = usesS ? Src->Target() : nullptr;
    // BlitFrom expects the source position in buffer coordinates, so the source canvas's origin is
    // added here, while X and Y stay logical.
    int sx = usesS ? XSrc + Src->Origin().X : 0, sy = usesS ? YSrc + Src->Origin().Y : 0;
    // Conversion is needed when just one side is monochrome. If both sides are alike, neither flag
    // is set and no key is passed.
    bool monoToColor = usesS && Src->MonochromeTarget() && !DC->MonochromeTarget();
    bool colorToMono = usesS && !Src->MonochromeTarget() && DC->MonochromeTarget();
    // A local is enough for the key, as it lives until BlitFrom has returned.
    TPixel key = usesS ? TCanvas::ColorPixel(Src->BkColor()) : 0;
    DC->BlitFrom(X, Y, Width, Height, buf, sx, sy, SrcWidth, SrcHeight, Rop, monoToColor,
                 colorToMono ? &key : nullptr);
    return true;
}

void Polygon(HDC DC, const TPoint* Points, int Count) {
    if (DC) DC->Polygon(Points, Count);
}

void Polyline(HDC DC, const TPoint* Points, int Count) {
    if (DC) DC->Polyline(Points, Count);
}

int SetBkMode(HDC DC, int Mode) {
    // 0 is neither TRANSPARENT nor OPAQUE, so it can be told apart from a previous mode.
    if (!DC) return 0;
    int old = DC->BkMode();
    DC->SetBkMode(Mode);
    return old;
}

TColor SetBkColor(HDC DC, TColor Color) {
    if (!DC) return 0;
    TColor old = DC->BkColor();
    // Lasts until the brush next changes to a solid one, when BrushChanged replaces it.
    DC->SetBkColor(Color);
    return old;
}

TColor SetTextColor(HDC DC, TColor Color) {
    if (!DC) return 0;
    TColor old = DC->TextColor();
    // Lasts until the font next changes, when FontChanged puts the font's colour back.
    DC->SetTextColor(Color);
    return old;
}

int SetPolyFillMode(HDC DC, int Mode) {
    if (!DC) return 0;
    int old = DC->PolyFillMode();
    DC->SetPolyFillMode(Mode);
    return old;
}

// --- State saver -------------------------------------------------------------

TCanvasStateSaver::TCanvasStateSaver(TCanvas& Canvas) : FCanvas(Canvas), FState(Canvas.FState) {
    // The objects are copied by value, so later changes to the canvas's own pen, brush and font do
    // not reach the saved ones. The monochrome flag and OnChange are not saved.
    FPen.Assign(*Canvas.FPen);
    FBrush.Assign(*Canvas.FBrush);
    FFont.Assign(*Canvas.FFont);
}

TCanvasStateSaver::~TCanvasStateSaver() {
    // A destructor must not let an exception out, since that would end the program.
    try {
        FCanvas.FPen->Assign(FPen);
        FCanvas.FBrush->Assign(FBrush);
        FCanvas.FFont->Assign(FFont);
    } catch (...) {
        // Copying a brush pattern can fail for lack of memory; the rest of
        // the state is still put back.
    }
    // Must come last: assigning the brush and font above rewrites BkColor, BkMode and TextColor.
    // If the background had been set to TRANSPARENT under a solid brush, the assignment makes it
    // OPAQUE and this line puts TRANSPARENT back.
    FCanvas.FState = std::move(FState);
}

}  // namespace vcl
