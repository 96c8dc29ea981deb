// Reads an LED cell drawn at segment size 2 with polygons (scale 1) back
// from its pixels: one sample pixel well inside each segment tells whether
// the segment shows the lit colour, the unlit colour or the background.
// The samples were chosen by hand from the segment outlines and the
// polygon fill rule, so the probe shares nothing with the drawing code.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>

#include "vcl/graphics/Color.h"

namespace ledtest {

using TPixelReader = std::function<vcl::TColor(int x, int y)>;  // -1 outside

struct TCellColors {
    vcl::TColor Lit = vcl::clLime;
    vcl::TColor Unlit = 0x004000;
    vcl::TColor Back = vcl::clBlack;
};

// Offsets from the cell origin, segments 1 to 18 (16: the comma's tail).
constexpr int SampleX[18] = {7, 2, 5, 7, 8, 12, 4, 9, 2, 5, 7, 8, 12, 7, 15, 14, 7, 7};
constexpr int SampleY[18] = {2, 8, 10, 8, 10, 8, 14, 14, 20, 18, 20, 18, 20, 26, 26, 28, 11, 17};

// One character per segment 1..18: 'L' lit colour, 'u' unlit colour, '.'
// background, '?' any other colour, ' ' outside the picture.
inline std::string ReadCell(const TPixelReader& pixel, int originX, int originY, const TCellColors& c) {
    std::string look;
    for (int i = 0; i < 18; ++i) {
        vcl::TColor p = pixel(originX + SampleX[i], originY + SampleY[i]);
        if (p < 0) look += ' ';
        else if (p == vcl::ColorToRGB(c.Lit)) look += 'L';
        else if (p == vcl::ColorToRGB(c.Unlit)) look += 'u';
        else if (p == vcl::ColorToRGB(c.Back)) look += '.';
        else look += '?';
    }
    return look;
}

// What ReadCell gives for a cell whose lit segments are `lit` (1..16),
// when lit and unlit segments show as `litLook` and `unlitLook`. Unlit
// points and commas are never drawn; the colon dots lie inside the centre
// verticals, so outside a colon cell they read as those.
inline std::string ExpectedCell(std::initializer_list<int> lit, char litLook = 'L', char unlitLook = 'u') {
    bool on[19] = {};
    for (int s : lit) on[s] = true;
    std::string look;
    for (int s = 1; s <= 14; ++s) look += on[s] ? litLook : unlitLook;
    look += (on[15] || on[16]) ? litLook : '.';  // the comma covers the point's square
    look += on[16] ? litLook : '.';
    look += look[3];
    look += look[10];
    return look;
}

// A colon cell: only its two dots, always in the lit colour.
inline std::string ExpectedColonCell() { return std::string(16, '.') + "LL"; }

}  // namespace ledtest
