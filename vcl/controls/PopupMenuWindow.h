// TPopupMenuWindow: the pop-up window a TPopupMenu shows its items in, in
// the classic raised menu look. It follows the mouse to highlight an item,
// chooses one on a release over it, and closes at a press anywhere else in
// the program or on Escape: a message hook sees those before any window
// does, as long as the menu is open.
#pragma once

#include <vector>

#include "vcl/controls/CustomControl.h"
#include "vcl/windows/MessageHooks.h"

namespace vcl {

class TPopupMenu;
class TMenuItem;

// The rows of a menu: each shown item's rectangle in the window, and the
// window's size. Pure arithmetic over the captions' widths and the line
// height, so it is tested without a window.
struct TMenuLayout {
    std::vector<TMenuItem*> Items;
    std::vector<TRect> Rows;
    int Width = 0;
    int Height = 0;
};
TMenuLayout LayOutMenu(const TMenuItem& Root, int LineHeight, int (*TextWidth)(const std::string&, void*),
                       void* Context);

class TPopupMenuWindow : public TCustomControl {
    VCL_CLASS(TPopupMenuWindow, TCustomControl)
public:
    explicit TPopupMenuWindow(TPopupMenu* AMenu);
    ~TPopupMenuWindow() override;

    void ShowAt(int X, int Y);
    void CloseUp();
    bool IsOpen() const { return FOpen; }
    // The highlighted row, -1 for none.
    int Highlighted() const { return FHighlighted; }
    const TMenuLayout& Layout() const { return FLayout; }

protected:
    void CreateParams(TCreateParams& Params) override;
    void Paint() override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;

private:
    static LRESULT HookProc(int Code, WPARAM wParam, LPARAM lParam);
    void Choose(int Row);
    int RowAt(int X, int Y) const;
    void MoveHighlight(int Step);
    void Relayout();

    TPopupMenu* FMenu;
    TMenuLayout FLayout;
    int FHighlighted = -1;
    bool FOpen = false;
    HHOOK FHook = 0;
};

}  // namespace vcl
