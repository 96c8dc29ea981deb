/*
 * Holds what the balloon hints share: one settings record, one shadow bitmap and the choice of
 * hint window class. Start-up fills the record, derives the pixel width from it and draws the
 * bitmap before switching the class, so a window made by the switch finds all of it ready.
 */
#include "Balloon/BalloonSettings.h"

#include <memory>

#include "Balloon/BalloonHintWindow.h"
#include "vcl/forms/Application.h"
#include "vcl/forms/ExitProcs.h"
#include "vcl/forms/Screen.h"

namespace gadgets {

namespace {
std::unique_ptr<vcl::TBitmap> gShadowPattern;
bool gExitProcRegistered = false;
}  // namespace

TBalloonSettings& BalloonSettings() {
    static TBalloonSettings settings;
    return settings;
}

vcl::TBitmap* ShadowPattern() { return gShadowPattern.get(); }

void BuildShadowPattern() {
    auto pattern = std::make_unique<vcl::TBitmap>();
    pattern->SetWidth(8);
    pattern->SetHeight(8);
    // A new bitmap's brush is solid white.
    pattern->Canvas()->FillRect(TRect(0, 0, 8, 8));
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            if ((x + y) % 2 == 0) pattern->Canvas()->SetPixels(x, y, vcl::clBlack);
    // Replacing frees the old bitmap, so a pointer got earlier from ShadowPattern must not be kept
    // across a rebuild.
    gShadowPattern = std::move(pattern);
}

void FreeShadowPattern() { gShadowPattern.reset(); }

void UpdateMaxWidthPixels() {
    TBalloonSettings& s = BalloonSettings();
    // With -4 a 1024 pixel screen gives 256. Zero takes the other branch, so the division never
    // meets it.
    if (s.MaxWidth < 0)
        s.MaxWidthPixels = Integer(vcl::Screen->Width() / -int(s.MaxWidth));
    else
        s.MaxWidthPixels = s.MaxWidth;
}

bool BalloonActive() { return vcl::HintWindowClass == TBalloonHintWindow::StaticClass(); }

void SetBalloonActive(bool Value) {
    // The class must change while ShowHint is off: turning it back on makes the window from the
    // class set by then.
    const bool showHint = vcl::Application->ShowHint();
    vcl::Application->SetShowHint(false);
    vcl::HintWindowClass = Value ? TBalloonHintWindow::StaticClass() : vcl::THintWindow::StaticClass();
    vcl::Application->SetShowHint(showHint);
}

void InitializeBalloonUnit() {
    TBalloonSettings& s = BalloonSettings();
    s.Position = bpAboveRight;
    s.ShadowDepth = 8;
    s.Shape = bsRoundRect;
    s.MaxWidth = -4;
    UpdateMaxWidthPixels();
    BuildShadowPattern();
    SetBalloonActive(true);
    if (!gExitProcRegistered) {
        vcl::AddExitProc(&FreeShadowPattern);
        gExitProcRegistered = true;
    }
}

}  // namespace gadgets
