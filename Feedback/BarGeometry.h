// The bar meter's geometry: the inner rectangle left inside the frame and
// the bevel, the done and remaining parts of it in each direction, where
// the text goes, and how many tiles cover the bar. Paint and the tests
// both use these functions.
#pragma once

#include "vcl/classes/TypeInfo.h"
#include "vcl/system/Rect.h"
#include "vcl/system/Types.h"

namespace gadgets {

// The side from which the bar grows.
enum TMeterDirection : vcl::Byte { mdLeftToRight, mdRightToLeft, mdTopToBottom, mdBottomToTop };
VCL_ENUM(TMeterDirection, mdLeftToRight, mdRightToLeft, mdTopToBottom, mdBottomToTop)
// btInset: a sunken well, dark at the top and left; btRaised the opposite.
enum TBevelType : vcl::Byte { btNone, btInset, btRaised };
VCL_ENUM(TBevelType, btNone, btInset, btRaised)
// How a picture fills the done part: scaled into it, or as fixed tiles
// whose remaining part shows the background colour or the tiles inverted.
enum TBitmapDrawStyle : vcl::Byte { dsStretch, dsTile, dsTileInvert };
VCL_ENUM(TBitmapDrawStyle, dsStretch, dsTile, dsTileInvert)
enum TMeterStyle : vcl::Byte { msStandard };
VCL_ENUM(TMeterStyle, msStandard)

// Width of the bevel in pixels, 0 ... MaxBevelDepth.
using TBevelDepth = vcl::Byte;
inline constexpr int MaxBevelDepth = 10;

// A depth outside 0 ... MaxBevelDepth is brought to the nearer end, so a
// stored or computed value can never make a bevel eat the whole bar.
constexpr TBevelDepth ClampBevelDepth(int depth) {
    return TBevelDepth(depth < 0 ? 0 : depth > MaxBevelDepth ? MaxBevelDepth : depth);
}

// The client rectangle less one pixel for a frame and `bevelDepth` pixels
// for a bevel (none when the depth is 0 or the type btNone) on every side.
vcl::TRect BarInnerRect(vcl::TRect client, bool framed, int bevelDepth, TBevelType bevelType);

// FW and FH are Completed's share of the inner width and height, truncated
// toward zero. Their product is formed in 64 bits, and they are held inside
// 0 ... the inner size, so a negative Completed shows an empty bar, a
// negative Total (whose Completed lies below it) a full one, and neither
// part ever reaches past the inner rectangle over the bevel and frame.
struct TBarParts {
    vcl::Integer FW = 0, FH = 0;
    vcl::TRect Done, Remaining;
    bool operator==(const TBarParts&) const = default;
};

TBarParts BarParts(vcl::TRect inner, vcl::Longint completed, vcl::Longint total,
                   TMeterDirection direction);

// Where the centred text goes: X is its horizontal centre, Y its top, both
// from the whole control (not the inner rectangle) so the text stays put
// whatever the frame, bevel and direction.
vcl::TPoint BarTextOrigin(int width, int height, int letterHeight);

// Enough rows and columns of pictureW x pictureH tiles, laid from the top
// left, to cover a target of targetW x targetH; at least one of each. A
// picture without pixels gives no tiles at all.
struct TTileGrid {
    int Rows = 0, Columns = 0;
    bool operator==(const TTileGrid&) const = default;
};

TTileGrid TileGrid(int targetW, int targetH, int pictureW, int pictureH);

}  // namespace gadgets
