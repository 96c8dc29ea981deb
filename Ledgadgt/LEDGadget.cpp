#include "Ledgadgt/LEDGadget.h"

#include <algorithm>
#include <array>

#include "vcl/graphics/BufferedDraw.h"

using namespace vcl;

namespace gadgets {

namespace {

const TTypeInfo* TypeInfoSegmentSize() {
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
    Value = std::clamp(Value, MinSegmentSize, MaxSegmentSize);
    if (Value == FSegmentSize) return;
    SetDisplaySize(FRows, FColumns, Value);
}

void TLEDGadget::SetColumns(Integer Value) {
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
    FSegmentSize = std::clamp(ASegmentSize, MinSegmentSize, MaxSegmentSize);
    const TDisplaySize size = DisplaySize(FColumns, FRows, FSegmentSize, FDrawMode);
    SetBounds(Left(), Top(), size.Width, size.Height);
    Invalidate();
}

void TLEDGadget::SetName(const std::string& NewName) {
    const TComponentState state = ComponentState();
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
    TGraphicControl::Dispatch(Message);
    Repaint();
}

void TLEDGadget::Paint() {
    if (FDrawOnScreen) {
        RenderTo(*Canvas());
        return;
    }
    Canvas()->SetCopyMode(SRCCOPY);
    DrawBuffered(*Canvas(), Width(), Height(), [this](TCanvas& ACanvas) { Render(ACanvas, true); });
}

void TLEDGadget::RenderTo(TCanvas& ACanvas) { Render(ACanvas, false); }

const TSegmentPoints& TLEDGadget::KeptPoints() {
    const TSegmentGeometry geometry = GeometryFor(FDrawMode, FSegmentSize);
    if (FKeptPointsSize != FSegmentSize || FKeptPoints.Geometry != geometry) {
        FKeptPoints = BuildSegmentPoints(FSegmentSize, geometry);
        FKeptPointsSize = FSegmentSize;
    }
    return FKeptPoints;
}

void TLEDGadget::Render(TCanvas& ACanvas, bool FromPictures) {
    // A paint keeps the points between paints; RenderTo builds them afresh,
    // so what it draws never depends on an earlier paint.
    TSegmentPoints fresh;
    if (!FromPictures) fresh = BuildSegmentPoints(FSegmentSize, GeometryFor(FDrawMode, FSegmentSize));
    const TSegmentPoints& points = FromPictures ? KeptPoints() : fresh;
    ACanvas.Brush()->SetColor(FBackColor);
    ACanvas.FillRect(Rect(0, 0, Width(), Height()));
    DrawCells(ACanvas, points, FromPictures);
}

void TLEDGadget::DrawCells(TCanvas& ACanvas, const TSegmentPoints& Points, bool FromPictures) {
    TCellGrid grid;
    grid.Columns = FColumns;
    grid.Rows = FRows;
    grid.SegmentSize = FSegmentSize;
    grid.Geometry = Points.Geometry;
    // Cells that start beyond the part being painted cannot show; a huge
    // grid then costs only what is visible of it.
    const TRect clip = ACanvas.ClipRect();
    grid.ExtentX = std::min<int>(Width(), clip.Right);
    grid.ExtentY = std::min<int>(Height(), clip.Bottom);
    if (!FromPictures) {
        for (const TCellDraw& cell : LayOutCells(Text(), grid)) DrawCell(ACanvas, Points, cell.Pattern, cell.X, cell.Y);
        return;
    }
    const TCellLook look{ColorToRGB(FLitColor), ColorToRGB(FUnlitColor), ColorToRGB(FBackColor), FSegmentSize,
                         Points.Geometry};
    const TCellPictures::TDrawCell draw = [&](TCanvas& Canvas, Word Pattern, int X, int Y) {
        DrawCell(Canvas, Points, Pattern, X, Y);
    };
    for (const TCellDraw& cell : LayOutCells(Text(), grid))
        FCellPictures.Copy(ACanvas, look, Points, cell.Pattern, cell.X, cell.Y, draw);
}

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
        std::array<TPoint, 6> moved;
        for (std::size_t v = 0; v < shape.Count; ++v)
            moved[v] = TPoint(shape.Points[v].X + X, shape.Points[v].Y + Y);
        ACanvas.Pen()->SetStyle(psClear);
        ACanvas.Brush()->SetColor(AColor);
        Polygon(ACanvas.Handle(), moved.data(), shape.Count);
    } else {
        ACanvas.Pen()->SetStyle(psSolid);
        ACanvas.Pen()->SetColor(AColor);
        ACanvas.Pen()->SetWidth(FSegmentSize);
        ACanvas.MoveTo(shape.Points[0].X + X, shape.Points[0].Y + Y);
        ACanvas.LineTo(shape.Points[1].X + X, shape.Points[1].Y + Y);
    }
}

}  // namespace gadgets
