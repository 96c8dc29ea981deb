// TCanvas: the drawing surface of a bitmap or a control — pen, brush and
// font, the classic drawing calls with the device's pixel conventions, and
// the device-level calls made on its handle. A canvas draws into a pixel
// buffer at an origin, clipped to a region given in device coordinates, so
// a control's canvas can paint straight into its window's buffer.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>

#include "vcl/classes/Persistent.h"
#include "vcl/graphics/Brush.h"
#include "vcl/graphics/Font.h"
#include "vcl/graphics/Pen.h"
#include "vcl/graphics/PixelBuffer.h"
#include "vcl/graphics/Region.h"
#include "vcl/graphics/text/TextLayout.h"  // the DrawText flags
#include "vcl/system/Rect.h"

namespace vcl {

class TGraphic;
class TCanvas;

// The device handle of a canvas is the canvas itself.
using HDC = TCanvas*;

// Ternary raster operations: bits 16–23 are the truth table over pattern,
// source and destination; the low word is ignored.
using TCopyMode = Longint;
constexpr TCopyMode BLACKNESS = 0x00000042;
constexpr TCopyMode NOTSRCERASE = 0x001100A6;
constexpr TCopyMode NOTSRCCOPY = 0x00330008;
constexpr TCopyMode SRCERASE = 0x00440328;
constexpr TCopyMode DSTINVERT = 0x00550009;
constexpr TCopyMode PATINVERT = 0x005A0049;
// An operation the platform gives no name is named by its reverse Polish
// form: destination AND pattern.
constexpr TCopyMode DPa = 0x00A000C9;
constexpr TCopyMode SRCINVERT = 0x00660046;
constexpr TCopyMode SRCAND = 0x008800C6;
constexpr TCopyMode MERGEPAINT = 0x00BB0226;
constexpr TCopyMode MERGECOPY = 0x00C000CA;
constexpr TCopyMode SRCCOPY = 0x00CC0020;
constexpr TCopyMode SRCPAINT = 0x00EE0086;
constexpr TCopyMode PATCOPY = 0x00F00021;
constexpr TCopyMode PATPAINT = 0x00FB0A09;
constexpr TCopyMode WHITENESS = 0x00FF0062;
constexpr TCopyMode cmBlackness = BLACKNESS, cmDstInvert = DSTINVERT,
                    cmMergeCopy = MERGECOPY, cmMergePaint = MERGEPAINT,
                    cmNotSrcCopy = NOTSRCCOPY, cmNotSrcErase = NOTSRCERASE,
                    cmPatCopy = PATCOPY, cmPatInvert = PATINVERT, cmPatPaint = PATPAINT,
                    cmSrcAnd = SRCAND, cmSrcCopy = SRCCOPY, cmSrcErase = SRCERASE,
                    cmSrcInvert = SRCINVERT, cmSrcPaint = SRCPAINT, cmWhiteness = WHITENESS;

// Background modes.
constexpr int TRANSPARENT = 1;
constexpr int OPAQUE = 2;
// Polygon fill modes.
constexpr int ALTERNATE = 1;
constexpr int WINDING = 2;

// Text output options of TextRect.
constexpr unsigned ETO_OPAQUE = 0x0002;
constexpr unsigned ETO_CLIPPED = 0x0004;

// Text alignment flags.
constexpr unsigned TA_LEFT = 0, TA_RIGHT = 2, TA_CENTER = 6, TA_TOP = 0, TA_BOTTOM = 8,
                   TA_BASELINE = 24;

// What a canvas draws with besides its pen, brush and font: the target and
// its clip, the positions and the modes. TCanvasStateSaver keeps a copy.
struct TCanvasState {
    TPixelBuffer* Target = nullptr;
    TPoint Origin;
    TRegion TargetClip;  // as given by SetTarget, cut to the buffer
    TRegion Clip;        // TargetClip narrowed by IntersectClipRect
    TPoint PenPos;
    TCopyMode CopyMode = SRCCOPY;
    TPoint BrushOrigin;
    int PolyFillMode = ALTERNATE;
    TColor BkColor = clWhite;
    int BkMode = OPAQUE;
    TColor TextColor = clWindowText;
    unsigned TextAlign = TA_LEFT | TA_TOP;
};

class TCanvas : public TPersistent {
    VCL_CLASS(TCanvas, TPersistent)
    TCanvas();
    ~TCanvas() override;

    // --- What the canvas draws into ---------------------------------------
    // Draws into Buffer; logical (0, 0) is device point Origin; nothing is
    // drawn outside Clip (device coordinates), which is also cut to the
    // buffer. A canvas without a target draws nothing.
    void SetTarget(TPixelBuffer* Buffer, TPoint Origin, const TRegion& Clip);
    // The whole buffer, origin (0, 0).
    void SetTarget(TPixelBuffer* Buffer);
    TPixelBuffer* Target() const { return FState.Target; }
    TPoint Origin() const { return FState.Origin; }
    // The device clip: the target's clip narrowed by IntersectClipRect.
    const TRegion& ClipRegion() const { return FState.Clip; }
    // The clip's bounds in logical coordinates.
    TRect ClipRect() const;
    // Narrows the clip to a rectangle in logical coordinates.
    void IntersectClipRect(const TRect& Rect);
    HDC Handle() { return this; }
    // Puts pen, brush, font, positions and modes back as a new canvas has
    // them, drawing into the whole target from (0, 0): for a canvas that is
    // reused for one drawing after another. A caller that assigns a font and
    // a brush of its own at once (a device context takes its window's) may
    // leave those two as they are (FontAndBrush false): an assignment sets
    // everything of them a new canvas's would have held.
    void RestoreDefaults(bool FontAndBrush = true);

    // --- Drawing objects and state -----------------------------------------
    TPen* Pen() const { return FPen.get(); }
    void SetPen(const TPen* Value) { FPen->Assign(Value); }
    TBrush* Brush() const { return FBrush.get(); }
    void SetBrush(const TBrush* Value) { FBrush->Assign(Value); }
    TFont* Font() const { return FFont.get(); }
    void SetFont(const TFont* Value) { FFont->Assign(Value); }

    TPoint PenPos() const { return FState.PenPos; }
    void SetPenPos(TPoint Value) { FState.PenPos = Value; }
    TCopyMode CopyMode() const { return FState.CopyMode; }
    void SetCopyMode(TCopyMode Value) { FState.CopyMode = Value; }
    // The brush pattern's origin, in device coordinates.
    TPoint BrushOrigin() const { return FState.BrushOrigin; }
    void SetBrushOrigin(TPoint Value) { FState.BrushOrigin = Value; }
    int PolyFillMode() const { return FState.PolyFillMode; }
    void SetPolyFillMode(int Mode) { FState.PolyFillMode = Mode; }
    // Background colour and mode for dash gaps, hatches and text cells.
    // Selecting a brush sets them: a solid brush's colour with opaque mode;
    // a clear or hatched brush makes the background transparent.
    TColor BkColor() const { return FState.BkColor; }
    void SetBkColor(TColor Value) { FState.BkColor = Value; }
    int BkMode() const { return FState.BkMode; }
    void SetBkMode(int Mode) { FState.BkMode = Mode; }
    // Text colour for text and monochrome patterns; the font's colour
    // unless set through the handle since the font last changed.
    TColor TextColor() const { return FState.TextColor; }
    void SetTextColor(TColor Value) { FState.TextColor = Value; }
    unsigned TextAlignFlags() const { return FState.TextAlign; }
    void SetTextAlignFlags(unsigned Flags) { FState.TextAlign = Flags; }

    // --- Shapes (logical coordinates, right and bottom exclusive) ----------
    void MoveTo(int X, int Y);
    void LineTo(int X, int Y);
    void Polyline(const TPoint* Points, int Count);
    void Polyline(std::initializer_list<TPoint> Points) { Polyline(Points.begin(), int(Points.size())); }
    void Polygon(const TPoint* Points, int Count);
    void Polygon(std::initializer_list<TPoint> Points) { Polygon(Points.begin(), int(Points.size())); }
    void FillRect(const TRect& Rect);
    void FrameRect(const TRect& Rect);
    void Rectangle(int X1, int Y1, int X2, int Y2);
    void Rectangle(const TRect& Rect) { Rectangle(Rect.Left, Rect.Top, Rect.Right, Rect.Bottom); }
    void RoundRect(int X1, int Y1, int X2, int Y2, int X3, int Y3);
    void Ellipse(int X1, int Y1, int X2, int Y2);
    void Ellipse(const TRect& Rect) { Ellipse(Rect.Left, Rect.Top, Rect.Right, Rect.Bottom); }
    void Arc(int X1, int Y1, int X2, int Y2, int X3, int Y3, int X4, int Y4);
    void Chord(int X1, int Y1, int X2, int Y2, int X3, int Y3, int X4, int Y4);
    void Pie(int X1, int Y1, int X2, int Y2, int X3, int Y3, int X4, int Y4);

    // --- Pixels and pictures -----------------------------------------------
    // The colour of a pixel; -1 outside the target or the clip.
    TColor Pixels(int X, int Y) const;
    void SetPixels(int X, int Y, TColor Value);
    void Draw(int X, int Y, const TGraphic* Graphic);
    void StretchDraw(const TRect& Rect, const TGraphic* Graphic);
    // Copies (and scales) Source's rectangle onto Dest with CopyMode.
    void CopyRect(const TRect& Dest, TCanvas* Canvas, const TRect& Source);

    // --- Text (the font engine's part of the canvas) -----------------------
    void TextOut(int X, int Y, const std::string& Text);
    void TextRect(const TRect& Rect, int X, int Y, const std::string& Text);
    int TextWidth(const std::string& Text);
    int TextHeight(const std::string& Text);
    TPoint TextExtent(const std::string& Text);

    // --- Low-level access for the text and blit code (device coordinates) --
    // Fills x0 ≤ x < x1 of row y with one pixel value, clipped.
    void FillSpanDevice(int Y, int X0, int X1, TPixel Value);
    void SetPixelDevice(int X, int Y, TPixel Value);
    // Combines the pixels of Src (its own coordinates SX, SY, SW × SH) with
    // the brush and this canvas's pixels at logical X, Y, W × H by the
    // ternary operation Rop, scaling as StretchDraw does; a negative size
    // mirrors. Src may be nullptr for operations without a source. A
    // monochrome source drawn into colour takes the text colour for black
    // pixels and the background colour for white ones; a colour source
    // drawn into a monochrome target is given ColorToMonoKey, the source's
    // background colour, whose pixels become white and all others black.
    void BlitFrom(int X, int Y, int W, int H, const TPixelBuffer* Src, int SX, int SY, int SW,
                  int SH, Longint Rop, bool SrcMonochrome = false,
                  const TPixel* ColorToMonoKey = nullptr);
    // Whether this canvas draws into a monochrome bitmap.
    bool MonochromeTarget() const { return FMonochromeTarget; }
    void SetMonochromeTarget(bool Value) { FMonochromeTarget = Value; }
    // The resolved pixel value of a colour.
    static TPixel ColorPixel(TColor Color) { return ColorToPixel(ColorToRGB(Color)); }

    // Called before and after each drawing call. A bitmap's canvas uses
    // OnChange to report the change of its picture.
    TNotifyEvent OnChange() const { return FOnChange; }
    void SetOnChange(TNotifyEvent Value) { FOnChange = Value; }
    // During OnChange: the bounds of the device pixels the call painted,
    // for the calls that know them (LineTo, Polyline); empty when the call
    // does not say, so a listener then takes the whole clip.
    const TRect& ChangedArea() const { return FChangedArea; }

    // The device calls the raster code implements for the handle.
protected:
    void Changed();

private:
    void PenChanged(TObject* Sender);
    void BrushChanged(TObject* Sender);
    void FontChanged(TObject* Sender);
    friend class TCanvasStateSaver;
    friend int DrawText(HDC DC, const char* Text, int Count, TRect* Rect, unsigned Flags);

    std::unique_ptr<TPen> FPen;
    std::unique_ptr<TBrush> FBrush;
    std::unique_ptr<TFont> FFont;
    TCanvasState FState;
    bool FMonochromeTarget = false;
    TNotifyEvent FOnChange;
    TRect FChangedArea;  // what the current call painted, if it says
};

// Device-level calls on a canvas's handle, with its current pen, brush and
// font. Rop is a ternary raster operation.
// PatBlt takes only operations without a source and returns false (drawing
// nothing) for others; BitBlt and StretchBlt return false without a source.
bool PatBlt(HDC DC, int X, int Y, int Width, int Height, Longint Rop);
bool BitBlt(HDC DC, int X, int Y, int Width, int Height, HDC Src, int XSrc, int YSrc, Longint Rop);
bool StretchBlt(HDC DC, int X, int Y, int Width, int Height, HDC Src, int XSrc, int YSrc,
                int SrcWidth, int SrcHeight, Longint Rop);
void Polygon(HDC DC, const TPoint* Points, int Count);
void Polyline(HDC DC, const TPoint* Points, int Count);
int SetBkMode(HDC DC, int Mode);
TColor SetBkColor(HDC DC, TColor Color);
TColor SetTextColor(HDC DC, TColor Color);
int SetPolyFillMode(HDC DC, int Mode);
// Defined with the text code.
int DrawText(HDC DC, const char* Text, int Count, TRect* Rect, unsigned Flags);
unsigned SetTextAlign(HDC DC, unsigned Flags);

// Saves a canvas's pen, brush, font, modes, clip and origin and puts them
// back when it goes out of scope.
class TCanvasStateSaver {
public:
    explicit TCanvasStateSaver(TCanvas& Canvas);
    ~TCanvasStateSaver();
    TCanvasStateSaver(const TCanvasStateSaver&) = delete;
    TCanvasStateSaver& operator=(const TCanvasStateSaver&) = delete;

private:
    TCanvas& FCanvas;
    TPen FPen;
    TBrush FBrush;
    TFont FFont;
    TCanvasState FState;
};

}  // namespace vcl
