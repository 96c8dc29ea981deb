// A fresh virtual screen (640 x 480) with the balloon unit started on it, as
// a program that includes the unit has it before its first form.
#pragma once

#include "Balloon/BalloonSettings.h"
#include "HeadlessScreen.h"

namespace balloon_test {

struct TBalloonScreen {
    gadget::test::THeadlessScreen screen;
    TBalloonScreen() { gadgets::InitializeBalloonUnit(); }
    ~TBalloonScreen() { gadgets::SetBalloonActive(false); }
};

}  // namespace balloon_test
