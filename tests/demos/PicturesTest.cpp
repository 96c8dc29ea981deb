// The pictures the demonstration forms carry: the stored forms hold exactly
// what the generator draws (so scripts/make-pictures has been run), and the
// pictures have the character the bar meter's options rely on.
#include <gtest/gtest.h>

#include <set>

#include "HeadlessScreen.h"
#include "demos/Clockfrm.h"
#include "demos/Gadgfrm.h"
#include "demos/pictures/DemoPictures.h"
#include "vcl/graphics/Color.h"

using namespace vcl;
using gadget::test::THeadlessScreen;

namespace {

bool Same(const TPixelBuffer& a, const TPixelBuffer& b) {
    return a.Width == b.Width && a.Height == b.Height && a.Pixels == b.Pixels;
}

std::set<TPixel> Colours(const TPixelBuffer& b) { return {b.Pixels.begin(), b.Pixels.end()}; }

const TPixel Yellow = ColorToPixel(clYellow), Olive = ColorToPixel(clOlive), White = ColorToPixel(clWhite),
             Red = ColorToPixel(clRed), Black = ColorToPixel(clBlack);

}  // namespace

TEST(DemoPictures, stored_forms_hold_what_the_generator_draws) {
    THeadlessScreen screen;
    gadgfrm::RegisterGadgetForm();
    clockfrm::RegisterClockForm();
    const demos::TIconPicture icon = demos::AppIcon();

    gadgfrm::TForm1* gadgets = nullptr;
    Application->CreateForm(gadgets);
    // The lettering comes from the font engine: a change in how it draws
    // shows here, and scripts/make-pictures brings the form up to date.
    EXPECT_TRUE(Same(gadgets->Image1->Picture()->Bitmap()->Image(), demos::BrickTile())) << "run scripts/make-pictures";
    EXPECT_TRUE(Same(gadgets->Image2->Picture()->Bitmap()->Image(), demos::Lettering())) << "run scripts/make-pictures";
    EXPECT_TRUE(Same(Application->Icon()->Image(), icon.Image));
    EXPECT_EQ(Application->Icon()->Mask(), icon.Mask);
    delete gadgets;

    Application->SetIcon(nullptr);
    clockfrm::TForm1* clock = nullptr;
    Application->CreateForm(clock);
    EXPECT_TRUE(Same(Application->Icon()->Image(), icon.Image));
    EXPECT_EQ(Application->Icon()->Mask(), icon.Mask);
}

TEST(DemoPictures, brick_tile_lays_a_running_bond_wall) {
    const TPixelBuffer tile = demos::BrickTile();
    ASSERT_EQ(tile.Width, 33);
    ASSERT_EQ(tile.Height, 33);
    EXPECT_EQ(Colours(tile), (std::set<TPixel>{Yellow, Olive, White}));
    // Mortar two pixels wide: under each brick row, at the upper brick's
    // right end and between the two half bricks below, half a tile along.
    struct { int X0, Y0, X1, Y1; } mortar[] = {
        {0, 15, 32, 16}, {0, 31, 32, 32}, {31, 0, 32, 14}, {15, 17, 16, 30}};
    for (const auto& m : mortar)
        for (int y = m.Y0; y <= m.Y1; ++y)
            for (int x = m.X0; x <= m.X1; ++x) EXPECT_EQ(tile.At(x, y), Olive) << x << ", " << y;
    // Inside the bricks no joint runs through a whole row or column.
    for (int y : {0, 14, 17, 30}) {
        int yellow = 0;
        for (int x = 0; x < 31; ++x) yellow += tile.At(x, y) == Yellow;
        EXPECT_GT(yellow, 20) << "row " << y;
    }
    int speckles = 0;
    for (TPixel p : tile.Pixels) speckles += p == White;
    EXPECT_GT(speckles, 3);
}

TEST(DemoPictures, lettering_runs_from_yellow_at_the_left_to_red_at_the_right_on_black) {
    const TPixelBuffer l = demos::Lettering();
    ASSERT_EQ(l.Width, 183);
    ASSERT_EQ(l.Height, 55);
    EXPECT_EQ(Colours(l), (std::set<TPixel>{Black, Yellow, Red}));
    auto share = [&](int x0, int x1, TPixel colour) {
        int n = 0, lit = 0;
        for (int y = 0; y < l.Height; ++y)
            for (int x = x0; x < x1; ++x) {
                lit += l.At(x, y) != Black;
                n += l.At(x, y) == colour;
            }
        return lit ? double(n) / lit : 0.0;
    };
    EXPECT_GT(share(0, 40, Yellow), 0.7);
    EXPECT_GT(share(143, 183, Red), 0.7);
    // Mostly black: letters, not a filled block.
    int black = 0;
    for (TPixel p : l.Pixels) black += p == Black;
    EXPECT_GT(black, l.Width * l.Height / 3);
    // Tall and narrow: the text spans far more of the height than a
    // letter's width.
    int top = l.Height, bottom = -1;
    for (int y = 0; y < l.Height; ++y)
        for (int x = 0; x < l.Width; ++x)
            if (l.At(x, y) != Black) top = std::min(top, y), bottom = std::max(bottom, y);
    EXPECT_GT(bottom - top, 40);
}

TEST(DemoPictures, icon_is_32_square_with_a_transparent_surround) {
    const demos::TIconPicture icon = demos::AppIcon();
    ASSERT_EQ(icon.Image.Width, 32);
    ASSERT_EQ(icon.Image.Height, 32);
    ASSERT_EQ(icon.Mask.size(), 32u * 32u);
    EXPECT_EQ(icon.Mask[0], 1);             // corners transparent
    EXPECT_EQ(icon.Mask[16 * 32 + 16], 0);  // the knob opaque
}
