/*
 * Draws the standard looks of buttons, check boxes, radio buttons and group boxes on a canvas, and
 * works out caption accelerators and the places of radio items. Frame3D draws one-pixel rings and
 * shrinks the rectangle it is given, so DrawButtonFace and DrawSunkenBorder stack rings from the
 * outside in and hand the caller the area left inside. The routines set the pen, brush or font
 * colours they need and do not restore them, so a caller sets its own again before drawing on.
 */
#include "vcl/stdctrls/ButtonLook.h"

#include <algorithm>

#include "vcl/graphics/Color.h"
#include "vcl/system/Utf8.h"

namespace vcl {

namespace {

// The coordinates passed here count on LineTo stopping one pixel short of its end point.
void Line(TCanvas& C, TColor Color, int X0, int Y0, int X1, int Y1) {
    C.Pen()->SetColor(Color);
    C.MoveTo(X0, Y0);
    C.LineTo(X1, Y1);
}

void Fill(TCanvas& C, TColor Color, const TRect& R) {
    C.Brush()->SetColor(Color);
    // Needed because other routines here leave the brush clear.
    C.Brush()->SetStyle(bsSolid);
    C.FillRect(R);
}

// The check mark: a 7-pixel wide tick, three rows thick, bottom at the
// box's centre line plus three.
void CheckMark(TCanvas& C, int X, int Y, TColor Color) {
    // The foot of the tick is column 2: a rise of 4 fills rows Y + 7 to Y + 9, while the last
    // column, with 0, fills Y + 3 to Y + 5.
    static const int rise[7] = {2, 3, 4, 3, 2, 1, 0};  // top row of each column
    for (int i = 0; i < 7; ++i)
        for (int t = 0; t < 3; ++t) C.SetPixels(X + 3 + i, Y + 3 + rise[i] + t, Color);
}

}  // namespace

void DrawCheckGlyph(TCanvas& C, int X, int Y, TCheckBoxState State, bool Enabled) {
    C.Pen()->SetStyle(psSolid);
    C.Pen()->SetWidth(1);
    C.Pen()->SetMode(pmCopy);
    const int S = CheckGlyphSize;
    // The inside starts two pixels in, past the outer and inner rings. It has the window colour
    // only when the box is enabled and not grayed.
    Fill(C, Enabled && State != cbGrayed ? clWindow : clBtnFace, TRect(X + 2, Y + 2, X + S - 2, Y + S - 2));
    Line(C, clBtnShadow, X, Y + S - 2, X, Y);            // outer left and top
    Line(C, clBtnShadow, X, Y, X + S - 1, Y);
    Line(C, clBlack, X + 1, Y + S - 3, X + 1, Y + 1);     // inner left and top
    Line(C, clBlack, X + 1, Y + 1, X + S - 2, Y + 1);
    // The light lines take the bottom left and top right corners, which the shadow lines above
    // stop short of.
    Line(C, clBtnHighlight, X, Y + S - 1, X + S, Y + S - 1);  // outer bottom and right
    Line(C, clBtnHighlight, X + S - 1, Y, X + S - 1, Y + S - 1);
    Line(C, clBtnFace, X + 1, Y + S - 2, X + S - 1, Y + S - 2);  // inner bottom and right
    Line(C, clBtnFace, X + S - 2, Y + 1, X + S - 2, Y + S - 2);
    // A grayed box carries the tick too, but in the shadow colour even when enabled, which tells
    // it from a checked one.
    if (State != cbUnchecked) CheckMark(C, X, Y, Enabled && State == cbChecked ? clWindowText : clBtnShadow);
}

void DrawRadioGlyph(TCanvas& C, int X, int Y, bool Checked, bool Enabled) {
    // The button drawn pixel row by pixel row: a 12 x 12 circle whose upper
    // left half is sunken (grey outside, black inside) and lower right half
    // lit (white outside, face colour inside).
    static const char* rows[RadioGlyphSize] = {
        "....SSSS....",
        "..SSKKKKSS..",
        ".SKKWWWWKKH.",
        ".SKWWWWWWFH.",
        "SKWWWWWWWWFH",
        "SKWWWWWWWWFH",
        "SKWWWWWWWWFH",
        "SKWWWWWWWWFH",
        ".SFWWWWWWFH.",
        ".HFFWWWWFFH.",
        "..HHFFFFHH..",
        "....HHHH....",
    };
    for (int r = 0; r < RadioGlyphSize; ++r)
        for (int c = 0; c < RadioGlyphSize; ++c) {
            TColor color;
            switch (rows[r][c]) {
                case 'S': color = clBtnShadow; break;
                case 'K': color = clBlack; break;
                case 'W': color = Enabled ? clWindow : clBtnFace; break;
                case 'F': color = clBtnFace; break;
                case 'H': color = clBtnHighlight; break;
                // Moves on to the next column without drawing, so the background shows through
                // around the circle.
                default: continue;
            }
            C.SetPixels(X + c, Y + r, color);
        }
    if (Checked) {
        TColor dot = Enabled ? clWindowText : clBtnShadow;
        // A 4 x 4 dot without its four corners, 12 pixels in all, centred in the 12 x 12 glyph.
        for (int r = 4; r < 8; ++r)
            for (int c = 4; c < 8; ++c)
                if (!((r == 4 || r == 7) && (c == 4 || c == 7))) C.SetPixels(X + c, Y + r, dot);
    }
}

void DrawGroupFrame(TCanvas& C, const TRect& B, const std::string& Caption, TColor Background) {
    C.Pen()->SetStyle(psSolid);
    C.Pen()->SetWidth(1);
    C.Pen()->SetMode(pmCopy);
    // With a clear brush Rectangle draws only its outline and leaves what is inside the group
    // alone.
    C.Brush()->SetStyle(bsClear);
    const int textH = C.TextHeight("0");
    // The frame's top line runs through the middle of the caption: a text height of 13 puts it 6
    // pixels below B.Top. Measuring "0" gives a height even when the caption is empty.
    const int top = B.Top + textH / 2;
    // Dark rectangle, then the light one a pixel to the right and below:
    // together they read as a groove cut into the face.
    C.Pen()->SetColor(clBtnShadow);
    C.Rectangle(B.Left, top, B.Right - 1, B.Bottom - 1);
    C.Pen()->SetColor(clBtnHighlight);
    C.MoveTo(B.Left + 1, B.Bottom - 3);
    C.LineTo(B.Left + 1, top + 1);
    C.LineTo(B.Right - 2, top + 1);
    C.MoveTo(B.Left, B.Bottom - 1);
    C.LineTo(B.Right, B.Bottom - 1);
    C.MoveTo(B.Right - 1, top);
    C.LineTo(B.Right - 1, B.Bottom - 1);
    if (!Caption.empty()) {
        const int w = C.TextWidth(Caption);
        // One pixel of margin on each side of the text; filling this label wipes out the piece of
        // frame behind the caption, so it must come after the lines.
        TRect label(B.Left + 8, B.Top, B.Left + 8 + w + 2, B.Top + textH);
        C.Brush()->SetColor(Background);
        C.Brush()->SetStyle(bsSolid);
        C.FillRect(label);
        C.Brush()->SetStyle(bsClear);
        C.TextOut(label.Left + 1, label.Top, Caption);
    }
}

void DrawGlyphCaption(TCanvas& C, const TRect& Within, int X, int Y, int TextHeight, const std::string& Text,
                      bool Focused) {
    const TRect text(X, Y, X + C.TextWidth(Text), Y + TextHeight);
    // Only the clip is narrowed to Within; the text still starts at X, Y, so a long caption is cut
    // off rather than moved.
    C.TextRect(IntersectRect(text, Within), X, Y, Text);
    if (Focused) DrawFocusRect(C, IntersectRect(TRect(text.Left - 1, text.Top, text.Right + 1, text.Bottom), Within));
}

void DrawFocusRect(TCanvas& C, const TRect& R) {
    if (R.IsEmpty()) return;
    const TColor ink = clWindowText;
    for (int x = R.Left; x < R.Right; ++x) {
        // Dots are counted from the rectangle's own corner: Left 4 and Right 9 ink columns 4, 6
        // and 8.
        if ((x - R.Left) % 2 == 0) {
            C.SetPixels(x, R.Top, ink);
            C.SetPixels(x, R.Bottom - 1, ink);
        }
    }
    for (int y = R.Top; y < R.Bottom; ++y) {
        if ((y - R.Top) % 2 == 0) {
            C.SetPixels(R.Left, y, ink);
            C.SetPixels(R.Right - 1, y, ink);
        }
    }
}

// Draws up to Width rings, each inside the last, and leaves R as the area within them; it stops
// early once R is empty.
void Frame3D(TCanvas& C, TRect& R, TColor TopLeft, TColor BottomRight, int Width) {
    for (int i = 0; i < Width && !R.IsEmpty(); ++i) {
        const int l = R.Left, t = R.Top, r = R.Right - 1, b = R.Bottom - 1;
        for (int y = t; y <= b; ++y) C.SetPixels(l, y, TopLeft);
        // Stops before the right edge, whose column takes the top right corner; the bottom row,
        // drawn last, takes the bottom left one.
        for (int x = l; x < r; ++x) C.SetPixels(x, t, TopLeft);
        for (int y = t; y <= b; ++y) C.SetPixels(r, y, BottomRight);
        for (int x = l; x <= r; ++x) C.SetPixels(x, b, BottomRight);
        R = InsetRect(R, 1, 1);
    }
    R = InsetRect(R, 0, 0);
}

// On return R is the face inside the borders. A 75 x 25 button at 0, 0 leaves (2, 2, 73, 23) when
// up and (1, 1, 74, 24) when pressed; the default outline takes one more pixel from each side.
void DrawButtonFace(TCanvas& C, TRect& R, bool Pressed, bool IsDefault) {
    if (IsDefault) Frame3D(C, R, clWindowFrame, clWindowFrame, 1);
    if (Pressed) {
        // A pressed button sinks flat: one shadow line all round.
        Frame3D(C, R, clBtnShadow, clBtnShadow, 1);
    } else {
        Frame3D(C, R, clBtnHighlight, clWindowFrame, 1);
        Frame3D(C, R, clBtnFace, clBtnShadow, 1);
    }
    Fill(C, clBtnFace, R);
}

void DrawSunkenBorder(TCanvas& C, TRect& R) {
    Frame3D(C, R, clBtnShadow, clBtnHighlight, 1);
    Frame3D(C, R, clWindowFrame, clBtnFace, 1);
}

// The light copy, one pixel right and down, goes first so that the shadow-coloured text lies over
// it and the caption looks engraved. The brush must be clear, or the second text's background
// could cover the first.
void DrawDisabledText(TCanvas& C, const std::string& Text, TRect R, unsigned Flags) {
    C.Brush()->SetStyle(bsClear);
    TRect lit(R.Left + 1, R.Top + 1, R.Right + 1, R.Bottom + 1);
    C.Font()->SetColor(clBtnHighlight);
    DrawText(&C, Text.c_str(), int(Text.size()), &lit, Flags);
    C.Font()->SetColor(clBtnShadow);
    DrawText(&C, Text.c_str(), int(Text.size()), &R, Flags);
}

char32_t AcceleratorOf(const std::string& Caption) {
    // Comparing i + 1 with the size ends the loop at once for an empty caption and passes over an
    // "&" at the very end, which marks nothing.
    for (std::size_t i = 0; i + 1 < Caption.size(); ++i) {
        if (Caption[i] != '&') continue;
        // A doubled "&" stands for the character itself, so both are skipped: "A&&B&c" gives 'c'.
        if (Caption[i + 1] == '&') {
            ++i;
            continue;
        }
        std::size_t pos = i + 1;
        const char32_t c = NextCodePoint(Caption, pos);
        return c >= U'A' && c <= U'Z' ? c - U'A' + U'a' : c;
    }
    return 0;
}

std::vector<TRect> RadioItemRects(int Width, int Height, int TextHeight, int Count, int Columns) {
    std::vector<TRect> out;
    if (Count < 1) return out;
    Columns = std::max(1, Columns);
    // Rounded up, so 5 items in 2 columns stand 3 and 2. With Count and Columns at least 1 it is
    // never 0, and the divisions below hold.
    const int perColumn = (Count + Columns - 1) / Columns;
    const int columnWidth = std::max(0, (Width - 10) / Columns);
    const int room = std::max(0, Height - TextHeight - 5);
    const int rowHeight = room / perColumn;
    // Half of the pixels the rows leave over goes above the first. With Height 101, TextHeight 13
    // and 3 rows, room is 83, a row is 27 high and the margin is 14 + 1 = 15.
    const int topMargin = TextHeight + 1 + (room % perColumn) / 2;
    for (int i = 0; i < Count; ++i) {
        // Items run down a column before starting the next: with 3 to a column, item 4 is the
        // second row of the second column.
        const int left = (i / perColumn) * columnWidth + 8;
        const int top = (i % perColumn) * rowHeight + topMargin;
        out.push_back(Bounds(left, top, columnWidth, rowHeight));
    }
    return out;
}

}  // namespace vcl
