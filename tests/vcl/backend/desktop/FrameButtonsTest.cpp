/*
 * Checks how a form's minimise, maximise and resize flags turn into the two Motif bit masks, one
 * for functions and one for decorations. Each table row gives three flags and both expected masks,
 * and a single loop compares them.
 */
#include "vcl/backend/desktop/FrameButtons.h"

#include <gtest/gtest.h>

namespace vcl {
namespace {

TEST(FrameButtons, the_buttons_become_motif_functions_and_decorations) {
    struct TCase { TFrameButtons Buttons; unsigned long Functions, Decorations; };
    // move 4, close 32, minimise 8, maximise 16, resize 2; border 2, title 8,
    // menu 16, minimise 32, maximise 64, resize handles 4.
    const TCase cases[] = {
        {{false, false, false}, 4 | 32, 2 | 8 | 16},
        {{true, false, false}, 4 | 32 | 8, 2 | 8 | 16 | 32},
        {{true, true, false}, 4 | 32 | 8, 2 | 8 | 16 | 32},  // nothing to maximise to
        {{true, true, true}, 4 | 32 | 8 | 16 | 2, 2 | 8 | 16 | 32 | 64 | 4},
        {{false, false, true}, 4 | 32 | 2, 2 | 8 | 16 | 4},
    };
    // The last row has only Resizable set, so it expects functions 4 | 32 | 2 = 38 and decorations
    // 2 | 8 | 16 | 4 = 30.
    for (const TCase& c : cases) {
        const TMotifHints h = MotifHintsFor(c.Buttons);
        EXPECT_EQ(h.Functions, c.Functions) << c.Buttons.Minimize << c.Buttons.Maximize << c.Buttons.Resizable;
        EXPECT_EQ(h.Decorations, c.Decorations) << c.Buttons.Minimize << c.Buttons.Maximize << c.Buttons.Resizable;
    }
}

}  // namespace
}  // namespace vcl
