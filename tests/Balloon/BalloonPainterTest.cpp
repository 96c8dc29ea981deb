// The balloon's painter and its outline: the outline it gives the window as
// its shape is exactly the set of pixels its picture makes on its own, the
// ones that come out the same over a background and over that background
// inverted.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Balloon/BalloonPainter.h"
#include "Balloon/BalloonSettings.h"

using namespace gadgets;
using namespace vcl;

namespace {

// A busy background, so that no painted pixel matches it by chance.
std::unique_ptr<TBitmap> Backdrop(int W, int H, bool Inverted) {
    auto b = std::make_unique<TBitmap>();
    b->SetHeight(H);
    b->SetWidth(W);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const TPixel p = TPixel((x * 37 + y * 11) & 0xFF) << 16 | TPixel((x * 5 + y * 29) & 0xFF) << 8 |
                             TPixel((x ^ y) & 0xFF);
            b->Image().At(x, y) = Inverted ? p ^ 0x00FFFFFFu : p;
        }
    return b;
}

std::vector<bool> PaintedOnItsOwn(const TBalloonLook& look) {
    auto a = Backdrop(look.Width, look.Height, false);
    auto b = Backdrop(look.Width, look.Height, true);
    PaintBalloon(*a->Canvas(), look);
    PaintBalloon(*b->Canvas(), look);
    std::vector<bool> own(a->Image().Pixels.size());
    for (std::size_t i = 0; i < own.size(); ++i) own[i] = a->Image().Pixels[i] == b->Image().Pixels[i];
    return own;
}

}  // namespace

TEST(BalloonPainter, the_outline_is_what_the_paint_sets_whatever_lies_beneath) {
    BuildShadowPattern();
    for (TBalloonPosition position : {bpAboveLeft, bpAboveRight, bpBelowLeft, bpBelowRight})
        for (TBalloonShape shape : {bsRoundRect, bsRectangle})
            for (int depth : {0, 3, 8}) {
                TBalloonLook look;
                look.Width = 96 + depth;
                look.Height = 58 + depth;
                look.Position = position;
                look.Shape = shape;
                look.ShadowDepth = depth;
                look.ShadowPattern = ShadowPattern();
                look.FillColor = clWhite;
                look.Text = "Turn to set";
                const std::vector<bool> outline = BalloonOutline(look);
                ASSERT_EQ(outline.size(), std::size_t(look.Width * look.Height));
                EXPECT_EQ(outline, PaintedOnItsOwn(look))
                    << "position " << int(position) << ", shape " << int(shape) << ", depth " << depth;
            }
    FreeShadowPattern();
}

TEST(BalloonPainter, without_a_pattern_there_is_no_shadow_in_the_picture_or_the_outline) {
    TBalloonLook look;
    look.Width = 104;
    look.Height = 66;
    look.ShadowDepth = 8;
    look.FillColor = clWhite;
    ASSERT_FALSE(look.HasShadow());
    EXPECT_EQ(BalloonOutline(look), PaintedOnItsOwn(look));
    // The bottom-right corner lies in the shadow's reach only.
    EXPECT_FALSE(BalloonOutline(look)[std::size_t((look.Height - 2) * look.Width + look.Width - 2)]);
}
