/*
 * Lays out a menu's visible items as rows, shows them in a topmost pop-up window and turns input
 * into a choice. ShowAt computes the layout, places the window, records it as the open menu and
 * installs a message hook; CloseUp hides the window and takes the record and the hook away again.
 * While the menu is open, the hook handles keys and outside presses before they are dispatched,
 * and the window's own mouse handlers do the rest. Both ways end in Choose. Painting and hit
 * testing read the same stored layout, so a row index names the same item in both.
 */
#include "vcl/controls/PopupMenuWindow.h"

#include <algorithm>

#include "vcl/backend/Backend.h"
#include "vcl/classes/ClassBuilder.h"
#include "vcl/controls/ControlGuard.h"
#include "vcl/controls/Menus.h"
#include "vcl/windows/WindowPlacement.h"

namespace vcl {

VCL_PUBLISH(TPopupMenuWindow) {}

namespace {

constexpr int kFrame = 3;        // raised frame plus one pixel of air
constexpr int kTextLeft = 18;    // room for a check mark
constexpr int kTextRight = 18;
constexpr int kLineRowHeight = 8;

// The one menu that is open: a program shows one pop-up menu at a time.
TPopupMenuWindow* gOpen = nullptr;

int CanvasTextWidth(const std::string& s, void* canvas) { return static_cast<TCanvas*>(canvas)->TextWidth(s); }

}  // namespace

// Hidden items get no row, so a row index is not an index into Root. Items and Rows grow together
// and stay parallel. With a line height of 13, a caption, a separator and a caption take y 3 to
// 20, 20 to 28 and 28 to 45, and the height is 48.
TMenuLayout LayOutMenu(const TMenuItem& Root, int LineHeight, int (*TextWidth)(const std::string&, void*),
                       void* Context) {
    TMenuLayout layout;
    int y = kFrame;
    int widest = 0;
    for (int i = 0; i < Root.Count(); ++i) {
        TMenuItem* item = Root.Items(i);
        if (!item->Visible()) continue;
        const int h = item->IsLine() ? kLineRowHeight : LineHeight + 4;
        if (!item->IsLine()) widest = std::max(widest, TextWidth(item->Caption(), Context));
        layout.Items.push_back(item);
        // The right edge depends on the widest caption, so it stays 0 until the loop at the end
        // fills it in.
        layout.Rows.push_back(TRect(kFrame, y, 0, y + h));
        y += h;
    }
    layout.Width = kFrame * 2 + kTextLeft + widest + kTextRight;
    layout.Height = y + kFrame;
    for (TRect& r : layout.Rows) r.Right = Integer(layout.Width - kFrame);
    return layout;
}

TPopupMenuWindow::TPopupMenuWindow(TPopupMenu* AMenu) : TCustomControl(AMenu), FMenu(AMenu) {
    FControlStyle = TControlStyle{csOpaque};
    Font()->SetName("MS Sans Serif");
    Font()->SetSize(8);
    SetVisible(false);
}

TPopupMenuWindow::~TPopupMenuWindow() {
    if (FHook) UnhookWindowsHookEx(FHook);
    if (gOpen == this) gOpen = nullptr;
}

// Assigning the style instead of adding to it drops WS_CHILD, which would make HandleNeeded demand
// a parent window.
void TPopupMenuWindow::CreateParams(TCreateParams& Params) {
    TCustomControl::CreateParams(Params);
    Params.Style = WS_POPUP;
    Params.ExStyle |= WS_EX_TOPMOST;
}

void TPopupMenuWindow::Relayout() {
    Canvas()->SetFont(Font());
    FLayout = LayOutMenu(*FMenu->Items(), Canvas()->TextHeight("0"), &CanvasTextWidth, Canvas());
}

void TPopupMenuWindow::ShowAt(int X, int Y) {
    if (gOpen && gOpen != this) gOpen->CloseUp();
    Relayout();
    if (FLayout.Items.empty()) return;
    // Stay on the screen: a menu opened near the right or bottom edge opens
    // to the left of or above the cursor instead.
    const int sw = CurrentBackend().ScreenWidth(), sh = CurrentBackend().ScreenHeight();
    // On a screen 800 wide, a menu 102 wide at X 750 would end at 852, so it moves to 648. The max
    // keeps a wide menu from starting left of the screen.
    if (X + FLayout.Width > sw) X = std::max(0, X - FLayout.Width);
    if (Y + FLayout.Height > sh) Y = std::max(0, Y - FLayout.Height);
    SetBounds(X, Y, FLayout.Width, FLayout.Height);
    FHighlighted = -1;
    FOpen = true;
    // Set before the hook goes in, because HookProc finds its window through gOpen.
    gOpen = this;
    // SetBounds has already set the size, so the zeros are ignored. The menu is not activated,
    // which is why its keys come through the hook.
    SetWindowPos(Handle(), HWND_TOPMOST, X, Y, 0, 0, SWP_SHOWWINDOW | SWP_NOACTIVATE | SWP_NOSIZE);
    Invalidate();
    if (!FHook) FHook = SetWindowsHookEx(WH_GETMESSAGE, &TPopupMenuWindow::HookProc, HInstance(), GetCurrentTask());
}

void TPopupMenuWindow::CloseUp() {
    if (!FOpen) return;
    FOpen = false;
    if (gOpen == this) gOpen = nullptr;
    if (FHook) {
        UnhookWindowsHookEx(FHook);
        FHook = 0;
    }
    ShowWindow(Handle(), SW_HIDE);
}

LRESULT TPopupMenuWindow::HookProc(int Code, WPARAM wParam, LPARAM lParam) {
    TPopupMenuWindow* self = gOpen;
    // Copied now because CloseUp clears FHook and an item's handler may free the window, while
    // CallNextHookEx still needs the handle at the end.
    const HHOOK hook = self ? self->FHook : 0;
    if (self && Code >= 0) {
        TMsg& msg = *reinterpret_cast<TMsg*>(lParam);
        const bool mine = msg.hwnd == self->Handle();
        switch (msg.message) {
            case WM_LBUTTONDOWN: case WM_RBUTTONDOWN: case WM_MBUTTONDOWN:
            case WM_NCLBUTTONDOWN: case WM_NCRBUTTONDOWN: case WM_NCMBUTTONDOWN:
                // The press itself is passed on unchanged, so the window under it still gets it.
                if (!mine) self->CloseUp();
                break;
            case WM_KEYDOWN:
                switch (msg.wParam) {
                    // Handled keys become WM_NULL so that the focused control does not act on them
                    // as well.
                    case VK_ESCAPE: self->CloseUp(); msg.message = WM_NULL; break;
                    case VK_UP: self->MoveHighlight(-1); msg.message = WM_NULL; break;
                    case VK_DOWN: self->MoveHighlight(+1); msg.message = WM_NULL; break;
                    case VK_RETURN: self->Choose(self->FHighlighted); msg.message = WM_NULL; break;
                }
                break;
        }
    }
    return CallNextHookEx(hook, Code, wParam, lParam);
}

int TPopupMenuWindow::RowAt(int X, int Y) const {
    for (std::size_t i = 0; i < FLayout.Rows.size(); ++i)
        if (FLayout.Rows[i].Contains(Point(X, Y)) && !FLayout.Items[i]->IsLine()) return int(i);
    return -1;
}

void TPopupMenuWindow::MoveHighlight(int Step) {
    const int n = int(FLayout.Items.size());
    if (n == 0) return;
    int row = FHighlighted;
    for (int tries = 0; tries < n; ++tries) {
        // Adding n keeps the remainder from going negative: with 4 rows, Up from row 0 gives (0 -
        // 1 + 4) % 4 = 3. Without a highlight, Down starts at the first row and Up at the last.
        row = row < 0 ? (Step > 0 ? 0 : n - 1) : (row + Step + n) % n;
        if (!FLayout.Items[std::size_t(row)]->IsLine()) break;
    }
    FHighlighted = row;
    Invalidate();
}

void TPopupMenuWindow::MouseMove(TShiftState Shift, int X, int Y) {
    TCustomControl::MouseMove(Shift, X, Y);
    const int row = RowAt(X, Y);
    if (row != FHighlighted) {
        FHighlighted = row;
        Invalidate();
    }
}

void TPopupMenuWindow::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TCustomControl::MouseUp(Button, Shift, X, Y);
    if (Button == mbLeft || Button == mbRight) Choose(RowAt(X, Y));
}

void TPopupMenuWindow::Choose(int Row) {
    if (Row < 0 || Row >= int(FLayout.Items.size())) return;
    // Taken out of the layout before the menu closes, since no member may be touched once Click
    // runs.
    TMenuItem* item = FLayout.Items[std::size_t(Row)];
    if (!item->Enabled() || item->IsLine()) return;
    // Close first: the item's handler may open another menu or free this one.
    CloseUp();
    item->Click();
}

void TPopupMenuWindow::Paint() {
    TCanvas& C = *Canvas();
    const TRect R = ClientRect();
    C.Brush()->SetColor(clMenu);
    C.Brush()->SetStyle(bsSolid);
    C.FillRect(R);
    // Raised frame: light top and left, dark bottom and right.
    C.Pen()->SetStyle(psSolid);
    C.Pen()->SetWidth(1);
    auto line = [&](TColor c, int x0, int y0, int x1, int y1) {
        C.Pen()->SetColor(c);
        C.MoveTo(x0, y0);
        C.LineTo(x1, y1);
    };
    const int w = R.Width(), h = R.Height();
    line(clBtnFace, 0, h - 1, 0, 0);
    line(clBtnFace, 0, 0, w - 1, 0);
    line(clBtnHighlight, 1, h - 2, 1, 1);
    line(clBtnHighlight, 1, 1, w - 2, 1);
    line(clBlack, 0, h - 1, w, h - 1);
    line(clBlack, w - 1, 0, w - 1, h - 1);
    line(clBtnShadow, 1, h - 2, w - 1, h - 2);
    line(clBtnShadow, w - 2, 1, w - 2, h - 2);

    C.SetFont(Font());
    const int textH = C.TextHeight("0");
    for (std::size_t i = 0; i < FLayout.Items.size(); ++i) {
        const TMenuItem* item = FLayout.Items[i];
        const TRect& row = FLayout.Rows[i];
        if (item->IsLine()) {
            // A two-pixel groove in the middle: a row 8 high at top 20 gets its shadow at y 23 and
            // its highlight at 24.
            const int y = row.Top + row.Height() / 2 - 1;
            line(clBtnShadow, row.Left + 1, y, row.Right - 1, y);
            line(clBtnHighlight, row.Left + 1, y + 1, row.Right - 1, y + 1);
            continue;
        }
        const bool lit = int(i) == FHighlighted && item->Enabled();
        if (lit) {
            C.Brush()->SetColor(clHighlight);
            C.Brush()->SetStyle(bsSolid);
            C.FillRect(row);
        }
        // A clear brush lets the text lie over the highlight bar instead of painting its own
        // background.
        C.Brush()->SetStyle(bsClear);
        C.Font()->SetColor(!item->Enabled() ? clGrayText : lit ? clHighlightText : clMenuText);
        const int y = row.Top + (row.Height() - textH) / 2;
        C.TextOut(row.Left + kTextLeft, y, item->Caption());
        if (item->Checked()) C.TextOut(row.Left + 4, y, "\u2022");  // a bullet
    }
}

}  // namespace vcl
