/*
 * Draws knobs on bitmaps and turns each pixel into the letter of its colour, so that a drawing can
 * be compared as text, by single places or by counts. Render does this for a given size and look,
 * and DemoLook supplies looks that differ only in position and shade offset. One whole picture
 * serves as the reference; the other tests vary the dot, the shading and the size, or start from a
 * canvas with altered pen and brush. Pixels are matched by exact colour, so a blended or
 * unexpected one becomes '?'.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "knob/KnobDrawing.h"
#include "vcl/graphics/Bitmap.h"

using namespace gadgets;
using namespace vcl;

namespace {

// The colours of a knob drawing in the classic scheme, as one letter each,
// so a picture can be read and compared as text.
const std::map<TPixel, char> kLegend = {
    {ColorToPixel(clAqua), '-'},                 // background (the control's Color in these tests)
    {ColorToPixel(RGB(96, 96, 96)), 's'},        // shadow: button shadow 25 % darker
    {ColorToPixel(RGB(192, 192, 192)), '.'},     // face
    {ColorToPixel(RGB(128, 128, 128)), 'D'},     // dark wedges
    {ColorToPixel(RGB(255, 255, 255)), 'L'},     // light wedges
    {ColorToPixel(RGB(64, 64, 64)), 'O'},        // outline: button shadow 50 % darker
    {ColorToPixel(clRed), 'R'},                  // indicator dot
};

// Aqua differs from the other colours in the legend, so '-' can only mean background. With a range
// of 0 to 100 the position 50 puts the dot at the top.
TKnobLook DemoLook(Integer position, Integer shadeOffset = 0) {
    TKnobLook look;
    look.Color = clAqua;
    look.Position = position;
    look.Min = 0;
    look.Max = 100;
    look.ShadeOffset = shadeOffset;
    return look;
}

// Draws a knob of the given size on a fresh bitmap and reads it back as
// rows of legend letters ('?' for a colour that belongs to no step).
std::vector<std::string> Render(int width, int height, const TKnobLook& look) {
    // Each call draws on a bitmap of its own, so nothing from an earlier picture or canvas setting
    // can carry over.
    TBitmap bitmap;
    bitmap.SetWidth(width);
    bitmap.SetHeight(height);
    // The geometry is computed from the same width and height as the rectangle; the two must agree
    // for the knob to fit its area.
    DrawKnob(*bitmap.Canvas(), TRect(0, 0, width, height), GetKnobGeometry(width, height), look);
    std::vector<std::string> rows;
    for (int y = 0; y < height; ++y) {
        std::string row;
        for (int x = 0; x < width; ++x) {
            // The lookup needs the exact pixel value, so a new drawing colour also needs an entry
            // in kLegend or it reads as '?'.
            auto it = kLegend.find(bitmap.Image().At(x, y));
            row += it == kLegend.end() ? '?' : it->second;
        }
        rows.push_back(row);
    }
    return rows;
}

int Count(const std::vector<std::string>& picture, char c) {
    int n = 0;
    for (const auto& row : picture)
        for (char p : row) n += p == c;
    return n;
}

}  // namespace

TEST(DrawKnob, demonstration_knob_at_50_matches_its_reference_picture) {
    // Shade offset 0: dark wedges 45..90 and 225..270 degrees, light ones
    // 135..180 and 315..360, the dot straight up at (18, 3)-(24, 9). The
    // face fill stops one pixel short of the outline on the right and at
    // the bottom, where the shadow shows through, as clear-pen fills do.
    const std::vector<std::string> expected = {
        "----------------.OOOOOOOO--------------------",
        "-------------OOOO.....DDDOOOO----------------",
        "-----------OO.........DDDDDDDOO--------------",
        "---------.O.........RRDDDDDDDDDO-------------",
        "--------OO.........RRRRDDDDDDDDDOO-----------",
        "-------O..........RRRRRRDDDDDDDDDDO----------",
        "------O...........RRRRRRDDDDDDDDDDDO---------",
        "-----OLL...........RRRRDDDDDDDDDDD..O--------",
        "----OLLLL...........RRDDDDDDDDDDD....O-------",
        "---LOLLLLL...........DDDDDDDDDDD.....O-------",
        "---OLLLLLLL..........DDDDDDDDDD.......O------",
        "--OLLLLLLLLL.........DDDDDDDDD.........O-----",
        "--OLLLLLLLLLL........DDDDDDDD..........Os----",
        "-OLLLLLLLLLLLL.......DDDDDDD............O----",
        "-OLLLLLLLLLLLLL......DDDDDD.............Os---",
        "-OLLLLLLLLLLLLLL....DDDDDD..............Os---",
        "LOLLLLLLLLLLLLLLL...DDDDD...............Oss--",
        "OLLLLLLLLLLLLLLLLL..DDDD.................Os--",
        "OLLLLLLLLLLLLLLLLLL.DDD..................Os--",
        "OLLLLLLLLLLLLLLLLLLLDD...................Oss-",
        "OLLLLLLLLLLLLLLLLLLLLLLLLLLLLLL..........Oss-",
        "O..................DDLLLLLLLLLLLLLLLLLLLLOss-",
        "O.................DDD.LLLLLLLLLLLLLLLLLLLOss-",
        "O................DDDD..LLLLLLLLLLLLLLLLLLOss-",
        "O................DDDD...LLLLLLLLLLLLLLLLLOss-",
        "-O..............DDDDD....LLLLLLLLLLLLLLLOsss-",
        "-O.............DDDDDD.....LLLLLLLLLLLLLLOsss-",
        "-O............DDDDDDD......LLLLLLLLLLLLLOsss-",
        "-O...........DDDDDDDD.......LLLLLLLLLLLsOss--",
        "--O.........DDDDDDDDD........LLLLLLLLLLOsss--",
        "--O........DDDDDDDDDD.........LLLLLLLLsOsss--",
        "---O......DDDDDDDDDDD..........LLLLLLLOsss---",
        "----O.....DDDDDDDDDDD...........LLLLLOssss---",
        "----O....DDDDDDDDDDDD............LLLsOsss----",
        "-----O..DDDDDDDDDDDDD.............LsOssss----",
        "------ODDDDDDDDDDDDDD.............sOssss-----",
        "-------ODDDDDDDDDDDDD............sOssss------",
        "--------OODDDDDDDDDDD...........OOssss-------",
        "----------ODDDDDDDDDD.........sOsssss--------",
        "-----------OODDDDDDDD.......sOOsssss---------",
        "------------sOOOODDDD....OOOOssssss----------",
        "--------------sssOOOOOOOOssssssss------------",
        "----------------sssssssssssssss--------------",
        "-------------------sssssssss-----------------",
        "---------------------------------------------",
    };
    const auto actual = Render(45, 45, DemoLook(50));
    // The row counts are compared first because the loops below index both pictures with the same
    // y.
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t y = 0; y < expected.size(); ++y)
        for (std::size_t x = 0; x < expected[y].size(); ++x)
            ASSERT_EQ(actual[y][x], expected[y][x]) << "first differing pixel (" << x << ", " << y << "), row "
                                                    << y << " is\n" << actual[y];
}

// Samples a few pixels per drawing step, so that a failure names the step. The last case, (18, 3),
// is the corner of the dot's box: the dot is round and leaves the face showing there.
TEST(DrawKnob, each_drawing_step_owns_its_known_pixels) {
    const auto p = Render(45, 45, DemoLook(50));
    struct Case { int x, y; char what; const char* step; } cases[] = {
        {0, 0, '-', "background in the corner"},        {44, 44, '-', "background under the shadow margin"},
        {43, 24, 's', "shadow right of the knob"},      {24, 43, 's', "shadow below the knob"},
        {21, 0, 'O', "outline at 12 o'clock"},          {0, 21, 'O', "outline at 9 o'clock"},
        {41, 21, 'O', "outline at 3 o'clock"},          {21, 41, 'O', "outline at 6 o'clock"},
        {25, 12, 'D', "dark wedge, upper right"},       {17, 30, 'D', "dark wedge, lower left"},
        {12, 17, 'L', "light wedge, upper left"},       {30, 25, 'L', "light wedge, lower right"},
        {17, 12, '.', "face between 12 o'clock and the light wedge"},
        {30, 17, '.', "face between 3 o'clock and the dark wedge"},
        {20, 5, 'R', "dot"},                            {21, 6, 'R', "dot"},
        {18, 3, '.', "corner of the dot's box is face"},
    };
    // The pictures are stored by rows, so y is the first index.
    for (auto c : cases) EXPECT_EQ(p[c.y][c.x], c.what) << c.step << " at (" << c.x << ", " << c.y << ")";
    EXPECT_EQ(Count(p, '?'), 0) << "a pixel of a colour no step draws";
}

// The pattern has 2 + 4 + 6 + 6 + 4 + 2 = 24 red pixels. Finding 24 in the whole picture and then
// each one at its place in the box also shows that no red lies anywhere else, so the other cells
// of the box need no check of their own.
TEST(DrawKnob, dot_is_the_filled_six_pixel_circle_in_its_box_at_every_demo_position) {
    const char* const circle[] = {"..RR..", ".RRRR.", "RRRRRR", "RRRRRR", ".RRRR.", "..RR.."};
    for (Integer position : {0, 25, 50, 75, 100}) {
        const auto p = Render(45, 45, DemoLook(position));
        // The box comes from the same geometry and range that Render and DemoLook use, so the
        // pattern is looked for where the dot belongs at each position.
        const TRect box = IndicatorDotRect(GetKnobGeometry(45, 45), position, 0, 100);
        EXPECT_EQ(Count(p, 'R'), 24) << "position " << position;
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 6; ++x)
                if (circle[y][x] == 'R') {
                    EXPECT_EQ(p[box.Top + y][box.Left + x], 'R') << "position " << position << " (" << x << ", " << y << ")";
                }
    }
}

// Compares each offset with the drawing at offset 0 for the places that changed, and with the
// offset before it for the wedge sizes. At offset 8 a dark wedge spans 53 degrees and a light one
// 37.
TEST(DrawKnob, shade_offset_moves_only_the_wedge_boundaries) {
    const auto base = Render(45, 45, DemoLook(50, 0));
    int previousDark = Count(base, 'D'), previousLight = Count(base, 'L');
    for (Integer offset : {2, 4, 6, 8}) {
        const auto p = Render(45, 45, DemoLook(50, offset));
        for (int y = 0; y < 45; ++y)
            for (int x = 0; x < 45; ++x)
                if (p[y][x] != base[y][x]) {
                    // A changed pixel must be dark wedge, light wedge or face both before and
                    // after. A change that touched the dot, outline, shadow or background would
                    // fail one of the two checks.
                    const std::string wedge = "DL.";
                    EXPECT_NE(wedge.find(p[y][x]), std::string::npos) << "offset " << offset << " (" << x << ", " << y << ")";
                    EXPECT_NE(wedge.find(base[y][x]), std::string::npos) << "offset " << offset << " (" << x << ", " << y << ")";
                }
        // Dark wedges span 45 + f degrees, light ones 45 - f; two degrees
        // do not always reach another pixel at this radius, eight do.
        EXPECT_GE(Count(p, 'D'), previousDark) << "offset " << offset;
        // Equal counts are allowed from one step to the next for the reason given above; only
        // growth of the light wedges is an error.
        EXPECT_LE(Count(p, 'L'), previousLight) << "offset " << offset;
        previousDark = Count(p, 'D');
        previousLight = Count(p, 'L');
    }
    // After the loop the previous counts are those of offset 8. Over the whole range the change
    // must be more than 20 pixels each way, so an offset that had no effect would fail here
    // although it passes the checks in the loop.
    EXPECT_GT(previousDark, Count(base, 'D') + 20);
    EXPECT_LT(previousLight, Count(base, 'L') - 20);
}

TEST(DrawKnob, controls_below_four_pixels_show_only_their_background) {
    // The first entry names the pair type and the others take it over. The sizes 2 x 30 and 30 x 3
    // show that one short side is enough to leave the knob out; for 2 x 30 all 60 pixels must be
    // background.
    for (auto [w, h] : {std::pair{3, 3}, {1, 1}, {2, 30}, {30, 3}}) {
        const auto p = Render(w, h, DemoLook(50));
        EXPECT_EQ(Count(p, '-'), w * h) << w << " x " << h;
    }
    // From four pixels on there is a knob: a one-pixel face and dot.
    EXPECT_LT(Count(Render(4, 4, DemoLook(50)), '-'), 16);
}

TEST(DrawKnob, a_brush_left_clear_by_an_earlier_drawing_fills_again) {
    TBitmap bitmap;
    bitmap.SetWidth(45);
    bitmap.SetHeight(45);
    TCanvas& canvas = *bitmap.Canvas();
    // DrawKnob has to set its own brush and pen. A brush left clear would fill nothing, and a pen
    // left blue would leave a colour that the legend does not hold.
    canvas.Brush()->SetStyle(bsClear);
    canvas.Pen()->SetColor(clBlue);
    DrawKnob(canvas, TRect(0, 0, 45, 45), GetKnobGeometry(45, 45), DemoLook(50));
    // The same look drawn on a fresh canvas is the measure, so this test does not depend on the
    // written-out picture.
    const auto reference = Render(45, 45, DemoLook(50));
    for (int y = 0; y < 45; ++y)
        for (int x = 0; x < 45; ++x) {
            auto it = kLegend.find(bitmap.Image().At(x, y));
            // The check against end() comes first, since an unknown colour has no letter to read.
            ASSERT_TRUE(it != kLegend.end() && it->second == reference[y][x]) << "(" << x << ", " << y << ")";
        }
}
