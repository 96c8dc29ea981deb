// TLEDGadget: a windowless control that shows its text as a grid of LED
// character cells, lit and unlit segments on a background. It owns the
// colours, the draw mode, the segment size and the grid, sizes itself to
// the grid, and repaints at once whenever its text changes. It publishes
// its colours, draw mode and segment size; the label and the clock built
// on it decide who sets the text and the grid. A new text that leaves the
// cells where they were repaints only the cells whose pattern changed.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Ledgadgt/CellLayout.h"
#include "Ledgadgt/CellPictures.h"
#include "Ledgadgt/SegmentFont.h"
#include "vcl/classes/ClassBuilder.h"
#include "vcl/controls/GraphicControl.h"
#include "vcl/graphics/Canvas.h"

namespace gadgets {

using vcl::Integer;
using vcl::TCanvas;
using vcl::TColor;
using vcl::TGraphicControl;
using vcl::TMessage;
using vcl::TRect;
using vcl::Word;
using vcl::clBlack;
using vcl::clLime;

// What a new gadget starts with. The form storage uses the same values as
// declared defaults, so a gadget stores exactly what differs from a new one.
constexpr TColor LEDInitialLitColor = clLime;
constexpr TColor LEDInitialUnlitColor = 0x004000;
constexpr TColor LEDInitialBackColor = clBlack;
constexpr TSegmentSize LEDInitialSegmentSize = 2;

class TLEDGadget : public TGraphicControl {
    VCL_CLASS(TLEDGadget, TGraphicControl)
public:
    explicit TLEDGadget(TComponent* AOwner);

    TColor BackColor() const { return FBackColor; }
    void SetBackColor(TColor Value);
    TLEDDrawMode DrawMode() const { return FDrawMode; }
    void SetDrawMode(TLEDDrawMode Value);
    // Every write invalidates, also one that leaves the value as it was.
    bool DrawOnScreen() const { return FDrawOnScreen; }
    void SetDrawOnScreen(bool Value);
    TColor UnlitColor() const { return FUnlitColor; }
    void SetUnlitColor(TColor Value);
    TColor LitColor() const { return FLitColor; }
    void SetLitColor(TColor Value);
    // Held to 1 .. 16; a value outside is taken as the nearest end.
    TSegmentSize SegmentSize() const { return FSegmentSize; }
    void SetSegmentSize(TSegmentSize Value);

    // Draws the whole gadget (background and every cell) onto a canvas of
    // the gadget's size.
    void RenderTo(TCanvas& ACanvas);

    void Dispatch(TMessage& Message) override;
    // Named in a form designer, a gadget whose text was its old name takes
    // the new name as its text (csSetCaption).
    void SetName(const std::string& NewName) override;

    // The grid: cells per row and rows. Published by the label; the clock
    // chooses its own columns. Values below 1 leave nothing to show.
    Integer Columns() const { return FColumns; }
    void SetColumns(Integer Value);
    Integer Rows() const { return FRows; }
    void SetRows(Integer Value);

protected:
    // Stores the grid and segment size, resizes the control to the
    // display they make under the current draw mode, and invalidates it.
    void SetDisplaySize(Integer ARows, Integer AColumns, TSegmentSize ASegmentSize);

    // Through an off-screen bitmap, or straight onto the screen when
    // DrawOnScreen is set, when every cell it draws is kept (copies of
    // pixels, which the bitmap would bring there unchanged) or when no
    // bitmap can be had.
    void Paint() override;

    // The drawing steps of RenderTo; each reads only its arguments and the
    // gadget's properties.
    void DrawCells(TCanvas& ACanvas, const TSegmentPoints& Points);
    void DrawCell(TCanvas& ACanvas, const TSegmentPoints& Points, Word Pattern, int X, int Y);
    void DrawSegment(TCanvas& ACanvas, const TSegmentPoints& Points, int Segment, TColor AColor, int X,
                     int Y);

private:
    // The text as laid out over the whole gadget, with everything its
    // picture depends on besides: a paint of the same text and look draws
    // these cells as they are, and a new text is compared with them.
    struct TLaidOut {
        bool Valid = false;
        std::string Text;
        TCellGrid Grid;
        TCellLook Look;
        std::vector<TCellDraw> Cells;
        bool Apart = false;  // no cell reaches another's extent
    };

    void CMTextChanged(TMessage& Message);
    // The part of the gadget that a text change has to repaint: the cells
    // that changed when the layout and look are as before; nothing when
    // the whole has to be repainted.
    std::optional<TRect> TextChangedArea();
    TCellGrid CellGrid(TSegmentGeometry Geometry, int ExtentX, int ExtentY) const;
    TCellLook CellLook(TSegmentGeometry Geometry) const;
    // The cells for the current text, grid and look, laid out again only
    // when one of them has changed; nullptr for a gadget too large to keep
    // them, whose paints lay out just the part they draw.
    const TLaidOut* LaidOut();
    // The cells drawn by a paint of Area, copied from FCellPictures (pixels
    // as they are: the canvas's pen and brush do not matter); cells outside
    // Area are left out.
    void DrawKeptCells(TCanvas& ACanvas, const TRect& Area);
    // Whether every cell a paint of Area draws is kept in FCellPictures,
    // so the paint only fills the background and copies pixels.
    bool CellsKept(const TRect& Area);
    // The segment points for the current segment size and draw mode, built
    // again only when either has changed since the last paint.
    const TSegmentPoints& KeptPoints();

    TCellPictures FCellPictures;
    TSegmentPoints FKeptPoints;
    TRect FKeptExtent;                 // CellExtent of FKeptPoints
    TSegmentSize FKeptPointsSize = 0;  // 0: nothing kept yet
    TLaidOut FLaidOut;
    TLaidOut FLaidOutBefore;           // the previous FLaidOut, its storage kept
    // A paint onto a monochrome canvas left the screen black and white, and
    // no paint in colour has covered the whole gadget since: a text change
    // cannot repaint only the cells it changes.
    bool FShownInBlackAndWhite = false;

    TColor FBackColor = LEDInitialBackColor;
    Integer FColumns = 4;
    TLEDDrawMode FDrawMode = dmPolygon;
    TColor FUnlitColor = LEDInitialUnlitColor;
    TColor FLitColor = LEDInitialLitColor;
    bool FDrawOnScreen = false;
    Integer FRows = 1;
    TSegmentSize FSegmentSize = LEDInitialSegmentSize;
};

}  // namespace gadgets
