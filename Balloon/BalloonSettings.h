// The balloon hints' unit-wide settings, one copy for the whole program:
// every TBalloonHint reads and writes them and every balloon window reads
// them at its next showing or paint. Also here: the shared shadow pattern,
// the switch between balloon and plain hint windows, and the unit's
// start-up, which a program calls once at the end of its own start-up,
// after the application and screen exist and before any form is made.
#pragma once

#include "Balloon/BalloonGeometry.h"
#include "vcl/graphics/Bitmap.h"

namespace gadgets {

struct TBalloonSettings {
    TBalloonPosition Position = bpAboveRight;
    TShadowDepth ShadowDepth = 8;
    TBalloonShape Shape = bsRoundRect;
    // As the user gives it: 0 or more is pixels, -n the screen width div n.
    Integer MaxWidth = -4;
    // The width limit of the whole window, derived from MaxWidth when that
    // is written and at start-up (not when the screen changes later).
    Integer MaxWidthPixels = 0;
};

// The one copy of the settings.
TBalloonSettings& BalloonSettings();

// The 8 x 8 brush pattern of the shadow: black where x + y is even, white
// where it is odd. Null before BuildShadowPattern and after FreeShadowPattern.
vcl::TBitmap* ShadowPattern();
// Makes the pattern (again, replacing any there is).
void BuildShadowPattern();
// Frees the pattern; the unit's exit procedure.
void FreeShadowPattern();

// MaxWidthPixels from MaxWidth and the screen's width.
void UpdateMaxWidthPixels();

// Makes TBalloonHintWindow (true) or the plain THintWindow (false) the
// class of the application's hint window, and remakes that window at once
// when the application shows hints; the application's ShowHint is kept.
void SetBalloonActive(bool Value);
// Whether the application's hint window class is TBalloonHintWindow
// itself (a class derived from it does not count).
bool BalloonActive();

// The unit's start-up: the settings to their start values (above right,
// shadow 8, rounded, a quarter of the screen wide), the shadow pattern,
// balloon hints on, and FreeShadowPattern among the exit procedures (once,
// however often this runs).
void InitializeBalloonUnit();

}  // namespace gadgets
