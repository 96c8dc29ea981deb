// The simple frame the virtual screen draws around a form: a border, a
// caption bar, a minimize box and a close box. Its geometry is given here
// once, so drawing, hit testing and the window tree's frame margins agree.
#pragma once

#include <string>

#include "vcl/backend/Backend.h"
#include "vcl/graphics/PixelBuffer.h"

namespace vcl {

constexpr int kHeadlessBorder = 3;
constexpr int kHeadlessCaption = 18;
constexpr int kHeadlessBoxSize = 14;

// Margins of the frame outside the client area; none for pop-ups.
TRect HeadlessFrameMargins(const TWindowParams& params);

enum class TFramePart { None, Client, Border, Caption, MinimizeBox, CloseBox };

// Which part of a framed window lies under a screen point; clientInScreen
// is the window's client area.
TFramePart HeadlessFrameHit(const TWindowParams& params, const TRect& clientInScreen, TPoint screen);

// The boxes in the caption bar, in screen coordinates.
TRect HeadlessCloseBox(const TRect& clientInScreen);
TRect HeadlessMinimizeBox(const TRect& clientInScreen);

// Draws the frame of a window whose client area is clientInScreen.
void DrawHeadlessFrame(TPixelBuffer& screen, const TWindowParams& params, const TRect& clientInScreen,
                       bool active);

}  // namespace vcl
