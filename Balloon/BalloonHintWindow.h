// TBalloonHintWindow: the application's hint window drawn as a speech
// balloon. It sizes itself to its word-wrapped text, puts the tip of its
// stem at the mouse cursor on the side the settings prefer (flipping once
// to stay on the screen), and paints a rounded or square body with a
// checkered drop shadow over the screen beneath it, so the window does not
// look rectangular. While it shows, a message hook hides it at the first
// mouse press in any of the program's windows or at the second mouse move.
#pragma once

#include <memory>
#include <string>

#include "Balloon/BalloonGeometry.h"
#include "Balloon/BalloonPainter.h"
#include "vcl/forms/HintWindow.h"
#include "vcl/graphics/Bitmap.h"
#include "vcl/windows/MessageHooks.h"

namespace gadgets {

using vcl::LPARAM;
using vcl::WPARAM;
using vcl::HHOOK;
using vcl::LRESULT;
using vcl::TCreateParams;
using vcl::THintWindow;
using vcl::TMessage;

class TBalloonHintWindow : public THintWindow {
    VCL_CLASS(TBalloonHintWindow, THintWindow)
public:
    using THintWindow::THintWindow;

    // Sizes the window to AHint, places it beside the cursor and shows it
    // without activating it; Rect, the application's proposal, is not used.
    void ActivateHint(const TRect& Rect, const std::string& AHint) override;

    // The position of the current showing, after the screen fit.
    TBalloonPosition ActualPosition() const { return FActualPosition; }

    void Dispatch(TMessage& Message) override;

protected:
    void CreateParams(TCreateParams& Params) override;
    void Paint() override;
    // The balloon knows its outline: the window's shape is that.
    bool PaintedShape(std::vector<bool>& Shape) override;

private:
    // Width and Height from the text and the settings.
    void CalcBalloonSize();
    // What the painter draws now: the window's size and position, the
    // unit's settings and the application's hint colour.
    TBalloonLook Look();
    void CMTextChanged(TMessage& Message);
    void WMEraseBkgnd(TMessage& Message);
    void WMShowWindow(TMessage& Message);

    TBalloonPosition FActualPosition = bpAboveLeft;
};

// The message hook while a balloon shows: any mouse press, in a client or a
// non-client area, cancels the hint; the first mouse move after a showing
// passes, the next cancels. It tolerates being removed while it runs.
LRESULT BalloonHookProc(int Code, WPARAM wParam, LPARAM lParam);
// The hook installed by the last showing, 0 when none is.
HHOOK BalloonHintHook();
// Whether the hook has let a mouse move pass since the last showing.
bool BalloonFirstMoveSeen();

}  // namespace gadgets
