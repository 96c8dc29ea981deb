// Makes the balloon hint component known to the form reader, so that stored
// forms can name it ("object BalloonHint1: TBalloonHint"). Call it once
// before reading such a form; calling it again is harmless.
#pragma once

namespace gadgets {

void RegisterBalloonHints();

}  // namespace gadgets
