/*
 * Keeps the look and grid of an LED display, lays its text out as cells and paints them. Setters
 * store a value and invalidate; those that alter the geometry go through SetDisplaySize, which
 * also resizes. A text change compares the new layout with the previous one and repaints the
 * changed cells at once, or everything when the two cannot be compared. Paint normally copies
 * cells out of FCellPictures, while RenderTo and DrawOnScreen draw every segment anew. FKeptExtent
 * is current only after KeptPoints has run, which LaidOut sees to whenever it returns a layout.
 */
#include "Ledgadgt/LEDGadget.h"

#include <algorithm>
#include <array>

#include "vcl/graphics/BufferedDraw.h"

using namespace vcl;

namespace gadgets {

namespace {

// Displays up to this many pixels keep their laid-out cells between paints;
// a larger grid lays out only the part each paint draws.
constexpr long MaxLaidOutArea = 512L * 512L;

const TTypeInfo* TypeInfoSegmentSize() {
    // Built on first use and held for the rest of the program, so the raw pointer given to the
    // property stays valid.
    static const auto info = TTypeInfo::Integer("TSegmentSize", MinSegmentSize, MaxSegmentSize);
    return info.get();
}

}  // namespace

VCL_PUBLISH(TLEDGadget) {
    P.Publish("OnClick");
    P.Publish("OnDblClick");
    P.Publish("OnDragDrop");
    P.Publish("OnDragOver");
    P.Publish("OnEndDrag");
    P.Publish("OnMouseDown");
    P.Publish("OnMouseMove");
    P.Publish("OnMouseUp");
    P.Property("BackColor", TypeInfoColor(), &TLEDGadget::BackColor, &TLEDGadget::SetBackColor)
        .Default(LEDInitialBackColor);
    P.Property("DrawMode", &TLEDGadget::DrawMode, &TLEDGadget::SetDrawMode).Default(dmPolygon);
    P.Property("DrawOnScreen", &TLEDGadget::DrawOnScreen, &TLEDGadget::SetDrawOnScreen).Default(false);
    P.Property("UnlitColor", TypeInfoColor(), &TLEDGadget::UnlitColor, &TLEDGadget::SetUnlitColor)
        .Default(LEDInitialUnlitColor);
    P.Property("LitColor", TypeInfoColor(), &TLEDGadget::LitColor, &TLEDGadget::SetLitColor)
        .Default(LEDInitialLitColor);
    P.Publish("ParentShowHint");
    P.Publish("PopupMenu");
    P.Property("SegmentSize", TypeInfoSegmentSize(), &TLEDGadget::SegmentSize, &TLEDGadget::SetSegmentSize)
        .Default(LEDInitialSegmentSize);
    P.Publish("ShowHint");
    P.Publish("Visible");
    // Declared with accessors and defaults but not published: a descendant such as TLEDLabel
    // publishes them by name.
    P.Declare("Columns", &TLEDGadget::Columns, &TLEDGadget::SetColumns).Default(4);
    P.Declare("Rows", &TLEDGadget::Rows, &TLEDGadget::SetRows).Default(1);
}

TLEDGadget::TLEDGadget(TComponent* AOwner) : TGraphicControl(AOwner) {
    FControlStyle = TControlStyle{csCaptureMouse, csClickEvents, csSetCaption, csOpaque, csDoubleClicks};
    // Not sized to the 4 x 1 grid: that waits for the first grid write.
    SetBounds(Left(), Top(), 75, 31);
}

void TLEDGadget::SetBackColor(TColor Value) {
    if (Value == FBackColor) return;
    FBackColor = Value;
    Invalidate();
}

// The mode changes the cell pitch, so the control is resized too: 4 x 1 cells at segment size 2
// take 68 x 30 pixels as polygons but 58 x 40 as lines.
void TLEDGadget::SetDrawMode(TLEDDrawMode Value) {
    if (Value == FDrawMode) return;
    FDrawMode = Value;
    SetDisplaySize(FRows, FColumns, FSegmentSize);
}

void TLEDGadget::SetDrawOnScreen(bool Value) {
    FDrawOnScreen = Value;
    Invalidate();
}

void TLEDGadget::SetUnlitColor(TColor Value) {
    if (Value == FUnlitColor) return;
    FUnlitColor = Value;
    Invalidate();
}

void TLEDGadget::SetLitColor(TColor Value) {
    if (Value == FLitColor) return;
    FLitColor = Value;
    Invalidate();
}

void TLEDGadget::SetSegmentSize(TSegmentSize Value) {
    // Clamped before the comparison, so asking for 40 on a gadget already at the maximum changes
    // nothing and repaints nothing.
    Value = std::clamp(Value, MinSegmentSize, MaxSegmentSize);
    if (Value == FSegmentSize) return;
    SetDisplaySize(FRows, FColumns, Value);
}

void TLEDGadget::SetColumns(Integer Value) {
    // Writing 4 to a new gadget returns here too and leaves its initial 75 x 31 size.
    if (Value == FColumns) return;
    SetDisplaySize(FRows, Value, FSegmentSize);
}

void TLEDGadget::SetRows(Integer Value) {
    if (Value == FRows) return;
    SetDisplaySize(Value, FColumns, FSegmentSize);
}

void TLEDGadget::SetDisplaySize(Integer ARows, Integer AColumns, TSegmentSize ASegmentSize) {
    FRows = ARows;
    FColumns = AColumns;
    // Clamped again because descendants can call this without going through SetSegmentSize.
    FSegmentSize = std::clamp(ASegmentSize, MinSegmentSize, MaxSegmentSize);
    const TDisplaySize size = DisplaySize(FColumns, FRows, FSegmentSize, FDrawMode);
    SetBounds(Left(), Top(), size.Width, size.Height);
    Invalidate();
}

void TLEDGadget::SetName(const std::string& NewName) {
    const TComponentState state = ComponentState();
    // Decided before the inherited call, because afterwards Name() is already the new name and a
    // text equal to the old one could not be recognised.
    const bool takeName = FControlStyle.Contains(csSetCaption) && state.Contains(csDesigning) &&
                          !state.Contains(csLoading) && Text() == Name();
    TGraphicControl::SetName(NewName);
    if (takeName) SetText(NewName);
}

void TLEDGadget::Dispatch(TMessage& Message) {
    switch (Message.Msg) {
        case CM_TEXTCHANGED: CMTextChanged(Message); return;
    }
    TGraphicControl::Dispatch(Message);
}

void TLEDGadget::CMTextChanged(TMessage& Message) {
    // This goes to the base class's Dispatch; the gadget's own would lead straight back here.
    TGraphicControl::Dispatch(Message);
    if (const std::optional<TRect> area = TextChangedArea())
        RepaintRect(*area);
    else
        Repaint();
}

std::optional<TRect> TLEDGadget::TextChangedArea() {
    // The layout on show becomes the one to compare with, and the older one's storage is reused
    // for the new text. LaidOut writes only FLaidOut, so the reference to the previous layout
    // stays good.
    std::swap(FLaidOut, FLaidOutBefore);
    FLaidOut.Valid = false;
    const TLaidOut* now = LaidOut();
    const TLaidOut& before = FLaidOutBefore;
    // Another grid may move cells and another look recolours them all, so cell by cell comparison
    // only means something when both are equal. Equal grids also share segment size and geometry,
    // which lets one FKeptExtent serve both layouts.
    if (FShownInBlackAndWhite || !now || !before.Valid || !(before.Grid == now->Grid) || !(before.Look == now->Look))
        return std::nullopt;
    const std::optional<TRect> changed = ChangedCellsArea(before.Cells, now->Cells, FKeptExtent);
    // A text that changes no cell (sent again as it was, or changed only
    // beyond the grid) is repainted whole, as every text change used to be.
    if (!changed || changed->IsEmpty()) return std::nullopt;
    return IntersectRect(*changed, ClientRect());
}

TCellGrid TLEDGadget::CellGrid(TSegmentGeometry Geometry, int ExtentX, int ExtentY) const {
    TCellGrid grid;
    grid.Columns = FColumns;
    grid.Rows = FRows;
    grid.SegmentSize = FSegmentSize;
    grid.Geometry = Geometry;
    grid.ExtentX = ExtentX;
    grid.ExtentY = ExtentY;
    return grid;
}

TCellLook TLEDGadget::CellLook(TSegmentGeometry Geometry) const {
    // Colours are compared as resolved RGB values, so a system colour that later resolves
    // differently counts as a new look.
    return TCellLook{ColorToRGB(FLitColor), ColorToRGB(FUnlitColor), ColorToRGB(FBackColor), FSegmentSize, Geometry};
}

const TLEDGadget::TLaidOut* TLEDGadget::LaidOut() {
    // A gadget of 600 x 400 (240000 pixels) keeps its cells, one of 600 x 500 (300000) does not.
    // Dropping Valid makes the next text change repaint the whole.
    if (long(Width()) * long(Height()) > MaxLaidOutArea) {
        FLaidOut.Valid = false;
        return nullptr;
    }
    // Called even when the kept layout is then returned, since callers read FKeptExtent right
    // after this method.
    const TSegmentGeometry geometry = KeptPoints().Geometry;
    const TCellGrid grid = CellGrid(geometry, Width(), Height());
    const TCellLook look = CellLook(geometry);
    const TCaption text = Text();
    if (FLaidOut.Valid && FLaidOut.Grid == grid && FLaidOut.Look == look && FLaidOut.Text == text) return &FLaidOut;
    // Marked valid only once complete, should laying out fail half-way.
    FLaidOut.Valid = false;
    LayOutCells(text, grid, FLaidOut.Cells);
    FLaidOut.Apart = CellsApart(FLaidOut.Cells, FKeptExtent);
    FLaidOut.Text = text;
    FLaidOut.Grid = grid;
    FLaidOut.Look = look;
    FLaidOut.Valid = true;
    return &FLaidOut;
}

void TLEDGadget::Paint() {
    // A monochrome canvas gets the picture through the bitmap, black and
    // white; a paint in colour of the whole gadget shows a rendering again.
    const TCanvas& screen = *Canvas();
    if (!FDrawOnScreen && screen.MonochromeTarget())
        FShownInBlackAndWhite = true;
    else if (screen.ClipRegion().Rects().size() == 1 && IntersectRect(screen.ClipRect(), ClientRect()) == ClientRect())
        FShownInBlackAndWhite = false;
    if (FDrawOnScreen) {
        RenderTo(*Canvas());
        return;
    }
    // Only what the paint's clip lets through is drawn: a text change that
    // repaints a few cells costs those cells.
    const TRect area = IntersectRect(Canvas()->ClipRect(), ClientRect());
    Canvas()->SetCopyMode(SRCCOPY);
    // The background goes down row by row over the whole area, so the
    // bitmap need not be cleared first: no pixel outside the area is shown.
    const TPixel back = TCanvas::ColorPixel(FBackColor);
    const auto draw = [&](TCanvas& ACanvas) {
        // FillSpanDevice takes device coordinates while the area is relative to the gadget: with
        // the origin at (100, 50), an area starting at (10, 0) fills from device (110, 50).
        const TPoint o = ACanvas.Origin();
        for (int y = area.Top; y < area.Bottom; ++y)
            ACanvas.FillSpanDevice(o.Y + y, o.X + area.Left, o.X + area.Right, back);
        DrawKeptCells(ACanvas, area);
    };
    // Cells shown before are pixels copied as they are, which leave on a
    // canvas in colour what the bitmap would bring there: no bitmap is
    // needed to paint through.
    if (!Canvas()->MonochromeTarget() && CellsKept(area)) {
        draw(*Canvas());
        return;
    }
    DrawBuffered(*Canvas(), Width(), Height(), draw, false);
}

bool TLEDGadget::CellsKept(const TRect& Area) {
    const TLaidOut* laidOut = LaidOut();
    if (!laidOut) return false;
    for (const TCellDraw& cell : laidOut->Cells) {
        TRect extent = FKeptExtent;
        OffsetRect(extent, cell.X, cell.Y);
        // One visible cell not yet kept is enough to need the bitmap; cells outside the area do
        // not count.
        if (!IntersectRect(extent, Area).IsEmpty() && !FCellPictures.Keeps(laidOut->Look, cell.Pattern)) return false;
    }
    return true;
}

void TLEDGadget::RenderTo(TCanvas& ACanvas) {
    // Built afresh, so what it draws never depends on an earlier paint.
    const TSegmentPoints points = BuildSegmentPoints(FSegmentSize, GeometryFor(FDrawMode, FSegmentSize));
    ACanvas.Brush()->SetColor(FBackColor);
    ACanvas.FillRect(Rect(0, 0, Width(), Height()));
    DrawCells(ACanvas, points);
}

const TSegmentPoints& TLEDGadget::KeptPoints() {
    const TSegmentGeometry geometry = GeometryFor(FDrawMode, FSegmentSize);
    // Segment sizes start at 1, so the initial 0 forces a build on the first call. Points, extent
    // and size are replaced together and must stay in step.
    if (FKeptPointsSize != FSegmentSize || FKeptPoints.Geometry != geometry) {
        FKeptPoints = BuildSegmentPoints(FSegmentSize, geometry);
        FKeptExtent = CellExtent(FKeptPoints, FSegmentSize);
        FKeptPointsSize = FSegmentSize;
    }
    return FKeptPoints;
}

void TLEDGadget::DrawCells(TCanvas& ACanvas, const TSegmentPoints& Points) {
    // Cells that start beyond the part being painted cannot show; a huge
    // grid then costs only what is visible of it.
    const TRect clip = ACanvas.ClipRect();
    // Only the right and bottom limits are cut; cells before the clip are still drawn and left for
    // the canvas to clip.
    const TCellGrid grid =
        CellGrid(Points.Geometry, std::min<int>(Width(), clip.Right), std::min<int>(Height(), clip.Bottom));
    for (const TCellDraw& cell : LayOutCells(Text(), grid)) DrawCell(ACanvas, Points, cell.Pattern, cell.X, cell.Y);
}

void TLEDGadget::DrawKeptCells(TCanvas& ACanvas, const TRect& Area) {
    // This reference survives the LaidOut call below: it runs KeptPoints again, but with size and
    // mode unchanged nothing is rebuilt.
    const TSegmentPoints& points = KeptPoints();
    const TCellPictures::TDrawCell draw = [&](TCanvas& Canvas, Word Pattern, int X, int Y) {
        DrawCell(Canvas, points, Pattern, X, Y);
    };
    const TLaidOut* laidOut = LaidOut();
    if (!laidOut) {
        const TCellGrid grid =
            CellGrid(points.Geometry, std::min<int>(Width(), Area.Right), std::min<int>(Height(), Area.Bottom));
        const TCellLook look = CellLook(points.Geometry);
        for (const TCellDraw& cell : LayOutCells(Text(), grid))
            FCellPictures.Copy(ACanvas, look, points, cell.Pattern, cell.X, cell.Y, draw);
        return;
    }
    for (const TCellDraw& cell : laidOut->Cells) {
        TRect extent = FKeptExtent;
        OffsetRect(extent, cell.X, cell.Y);
        if (IntersectRect(extent, Area).IsEmpty()) continue;
        // Copying the whole extent with its background would wipe out part of an overlapping
        // neighbour, so it is done only when the cells are apart.
        if (laidOut->Apart)
            FCellPictures.CopyWithBackground(ACanvas, laidOut->Look, points, cell.Pattern, cell.X, cell.Y, draw);
        else
            FCellPictures.Copy(ACanvas, laidOut->Look, points, cell.Pattern, cell.X, cell.Y, draw);
    }
}

// Paints segments only; the caller must have filled the background, because segments in its colour
// are skipped.
void TLEDGadget::DrawCell(TCanvas& ACanvas, const TSegmentPoints& Points, Word Pattern, int X, int Y) {
    if (Pattern == ColonPattern) {
        // The colon dots are always drawn, whatever the background.
        DrawSegment(ACanvas, Points, UpperColonSegment, FLitColor, X, Y);
        DrawSegment(ACanvas, Points, LowerColonSegment, FLitColor, X, Y);
        return;
    }
    const TColor back = ColorToRGB(FBackColor);
    for (int i = 1; i <= CommaSegment; ++i) {
        const bool lit = (Pattern & SegmentBit(i)) != 0;
        // Point and comma share the same corner of the cell and are drawn only when lit. The other
        // fourteen segments show in the unlit colour when off.
        if (!lit && (i == PointSegment || i == CommaSegment)) continue;
        const TColor color = lit ? FLitColor : FUnlitColor;
        if (ColorToRGB(color) == back) continue;
        DrawSegment(ACanvas, Points, i, color, X, Y);
    }
}

void TLEDGadget::DrawSegment(TCanvas& ACanvas, const TSegmentPoints& Points, int Segment, TColor AColor, int X,
                             int Y) {
    const TSegmentShape& shape = Points.Segment(Segment);
    if (Points.Geometry == sgPolygon) {
        // Six is the largest vertex count of any outline in the font; a longer one needs a larger
        // array here.
        std::array<TPoint, 6> moved;
        for (std::size_t v = 0; v < shape.Count; ++v)
            moved[v] = TPoint(shape.Points[v].X + X, shape.Points[v].Y + Y);
        // With no outline pen the brush alone decides which pixels are covered, which is what
        // CellExtent counts on for polygons.
        ACanvas.Pen()->SetStyle(psClear);
        ACanvas.Brush()->SetColor(AColor);
        Polygon(ACanvas.Handle(), moved.data(), shape.Count);
    } else {
        ACanvas.Pen()->SetStyle(psSolid);
        ACanvas.Pen()->SetColor(AColor);
        // The points are already scaled by the segment size, and the pen must match: at size 2 the
        // top bar runs from (4, 4) to (12, 4), two pixels wide.
        ACanvas.Pen()->SetWidth(FSegmentSize);
        ACanvas.MoveTo(shape.Points[0].X + X, shape.Points[0].Y + Y);
        ACanvas.LineTo(shape.Points[1].X + X, shape.Points[1].Y + Y);
    }
}

}  // namespace gadgets
