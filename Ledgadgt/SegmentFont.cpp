#include "Ledgadgt/SegmentFont.h"

#include <algorithm>
#include <climits>

#include "vcl/system/Rounding.h"

namespace gadgets {

namespace {

using vcl::Word;

// Vertex lists in drawing order; each outline closes back to its first.
constexpr std::array<TUnitOutline, SegmentCount> Outlines{{
    {6, {{{2, 2}, {3, 1}, {11, 1}, {12, 2}, {11, 3}, {3, 3}}}},          // 1 top bar
    {6, {{{2, 3}, {3, 4}, {3, 12}, {2, 13}, {1, 12}, {1, 4}}}},          // 2 upper left
    {4, {{{3.5f, 4}, {5.5f, 9}, {5.5f, 13}, {3.5f, 8}}}},                // 3 upper left diagonal
    {6, {{{7, 3}, {8, 4}, {8, 12}, {7, 13}, {6, 12}, {6, 4}}}},          // 4 upper centre
    {4, {{{10.5f, 4}, {10.5f, 8}, {8.5f, 13}, {8.5f, 9}}}},              // 5 upper right diagonal
    {6, {{{12, 3}, {13, 4}, {13, 12}, {12, 13}, {11, 12}, {11, 4}}}},    // 6 upper right
    {6, {{{2, 14}, {3, 13}, {6, 13}, {7, 14}, {6, 15}, {3, 15}}}},       // 7 middle left
    {6, {{{7, 14}, {8, 13}, {11, 13}, {12, 14}, {11, 15}, {8, 15}}}},    // 8 middle right
    {6, {{{2, 15}, {3, 16}, {3, 24}, {2, 25}, {1, 24}, {1, 16}}}},       // 9 lower left
    {4, {{{5.5f, 15}, {5.5f, 19}, {3.5f, 24}, {3.5f, 20}}}},             // 10 lower left diagonal
    {6, {{{7, 15}, {8, 16}, {8, 24}, {7, 25}, {6, 24}, {6, 16}}}},       // 11 lower centre
    {4, {{{8.5f, 15}, {10.5f, 20}, {10.5f, 24}, {8.5f, 19}}}},           // 12 lower right diagonal
    {6, {{{12, 15}, {13, 16}, {13, 24}, {12, 25}, {11, 24}, {11, 16}}}}, // 13 lower right
    {6, {{{2, 26}, {3, 25}, {11, 25}, {12, 26}, {11, 27}, {3, 27}}}},    // 14 bottom bar
    {4, {{{14, 25}, {16, 25}, {16, 27}, {14, 27}}}},                     // 15 decimal point
    {5, {{{14, 25}, {16, 25}, {16, 27}, {13, 30}, {14, 27}}}},           // 16 comma
    {4, {{{6, 10}, {8, 10}, {8, 12}, {6, 12}}}},                         // 17 upper colon dot
    {4, {{{6, 16}, {8, 16}, {8, 18}, {6, 18}}}},                         // 18 lower colon dot
}};

constexpr std::array<TUnitStroke, SegmentCount> Strokes{{
    {{2, 2}, {6, 2}},        // 1
    {{2, 3}, {2, 7}},        // 2
    {{2, 3}, {3.5f, 7}},     // 3
    {{4, 3}, {4, 7}},        // 4
    {{6, 3}, {4.5f, 7}},     // 5
    {{6, 3}, {6, 7}},        // 6
    {{2, 8}, {4, 8}},        // 7
    {{4, 8}, {6, 8}},        // 8
    {{2, 9}, {2, 13}},       // 9
    {{3.5f, 9}, {2, 13}},    // 10
    {{4, 9}, {4, 13}},       // 11
    {{4.5f, 9}, {6, 13}},    // 12
    {{6, 9}, {6, 13}},       // 13
    {{2, 14}, {6, 14}},      // 14
    {{7, 14}, {7.5f, 14}},   // 15
    {{7, 14}, {6, 16}},      // 16
    {{4, 5}, {4, 6}},        // 17
    {{4, 9}, {4, 10}},       // 18
}};

struct TPatternEntry {
    char Character;
    Word Pattern;
};

constexpr TPatternEntry PatternList[] = {
    {'*', 0x3B70}, {'+', 0x1320}, {',', 0x0001}, {'-', 0x0300}, {'.', 0x0002}, {'/', 0x0840},
    {'0', 0xCCCC}, {'1', 0x1020}, {'2', 0x8784}, {'3', 0x870C}, {'4', 0x4708}, {'5', 0xC30C},
    {'6', 0xC38C}, {'7', 0x8408}, {'8', 0xC78C}, {'9', 0xC70C}, {':', ColonPattern},
    {'<', 0x0810}, {'>', 0x2040}, {'A', 0xC788}, {'B', 0x952C}, {'C', 0xC084}, {'D', 0x942C},
    {'E', 0xC384}, {'F', 0xC380}, {'G', 0xC18C}, {'H', 0x4788}, {'I', 0x9024}, {'J', 0x048C},
    {'K', 0x4A90}, {'L', 0x4084}, {'M', 0x6C88}, {'N', 0x6498}, {'O', 0xC48C}, {'P', 0xC780},
    {'Q', 0xC49E}, {'R', 0xC790}, {'S', 0xC214}, {'T', 0x9020}, {'U', 0x448C}, {'V', 0x48C0},
    {'W', 0x44D8}, {'X', 0x2850}, {'Y', 0x2820}, {'Z', 0x8844}, {'\\', 0x2010},
};

// Indexed by character code; lower case is filled in from upper case.
constexpr std::array<Word, 256> MakePatternTable() {
    std::array<Word, 256> table{};
    for (const TPatternEntry& e : PatternList) {
        auto code = static_cast<unsigned char>(e.Character);
        table[code] = e.Pattern;
        if (code >= 'A' && code <= 'Z') table[code - 'A' + 'a'] = e.Pattern;
    }
    return table;
}

constexpr std::array<Word, 256> Patterns = MakePatternTable();

vcl::TPoint Scale(TUnitPoint p, int k) {
    // Both products are exact in single precision (halves times a small
    // whole number), so only the final rounding decides ties.
    const float scale = static_cast<float>(k);
    return vcl::TPoint(vcl::Round(p.X * scale), vcl::Round(p.Y * scale));
}

vcl::Integer Saturate(long value) {
    return vcl::Integer(std::clamp<long>(value, 0, MaxDisplayExtent));
}

}  // namespace

TSegmentGeometry GeometryFor(TLEDDrawMode mode, TSegmentSize segmentSize) {
    return (mode == dmLine || segmentSize <= 1) ? sgLine : sgPolygon;
}

Word CharacterPattern(char32_t character) { return character < 0x80 ? Patterns[character] : BlankPattern; }

const TUnitOutline& PolygonOutline(int segment) { return Outlines[std::size_t(segment - 1)]; }
const TUnitStroke& LineStroke(int segment) { return Strokes[std::size_t(segment - 1)]; }

TSegmentPoints BuildSegmentPoints(TSegmentSize segmentSize, TSegmentGeometry geometry) {
    TSegmentPoints result;
    result.Geometry = geometry;
    const int k = geometry == sgPolygon ? segmentSize - 1 : segmentSize;
    for (int i = 0; i < SegmentCount; ++i) {
        TSegmentShape& shape = result.Shapes[std::size_t(i)];
        if (geometry == sgPolygon) {
            const TUnitOutline& outline = Outlines[std::size_t(i)];
            shape.Count = outline.Count;
            for (std::size_t v = 0; v < outline.Count; ++v) shape.Points[v] = Scale(outline.Points[v], k);
        } else {
            shape.Count = 2;
            shape.Points[0] = Scale(Strokes[std::size_t(i)].From, k);
            shape.Points[1] = Scale(Strokes[std::size_t(i)].To, k);
        }
    }
    return result;
}

vcl::TRect CellExtent(const TSegmentPoints& Points, TSegmentSize SegmentSize) {
    int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
    for (const TSegmentShape& shape : Points.Shapes)
        for (std::size_t i = 0; i < shape.Count; ++i) {
            left = std::min<int>(left, shape.Points[i].X);
            top = std::min<int>(top, shape.Points[i].Y);
            right = std::max<int>(right, shape.Points[i].X);
            bottom = std::max<int>(bottom, shape.Points[i].Y);
        }
    if (left > right) return vcl::TRect();
    // A filled outline covers the pixels whose top-left corner lies inside
    // it, so none at or past its rightmost or lowest vertex.
    if (Points.Geometry == sgPolygon) return vcl::TRect(left, top, right, bottom);
    // A wide line reaches half its width past its ends and to either side;
    // the margin is the whole width and one more, to be safe.
    const int margin = SegmentSize + 1;
    return vcl::TRect(left - margin, top - margin, right + margin + 1, bottom + margin + 1);
}

vcl::Integer CellPitch(TSegmentSize segmentSize, TSegmentGeometry geometry) {
    return vcl::Integer(geometry == sgPolygon ? 17 * (segmentSize - 1) : 8 * segmentSize);
}

vcl::Integer RowPitch(TSegmentSize segmentSize, TSegmentGeometry geometry) {
    return vcl::Integer(geometry == sgPolygon ? 30 * (segmentSize - 1) : 20 * segmentSize);
}

TDisplaySize DisplaySize(vcl::Integer columns, vcl::Integer rows, TSegmentSize segmentSize,
                         TLEDDrawMode drawMode) {
    // Computed in 32 bits: 16-bit grids times a segment size cannot
    // overflow there, and the result is then held to the display range.
    const long c = columns, r = rows, s = segmentSize;
    long width = 0, height = 0;
    if (s <= 1) {
        width = 9 * c;
        height = 20 * r;
    } else if (drawMode == dmPolygon) {
        width = 17 * c * (s - 1);
        height = 30 * r * (s - 1);
    } else {
        width = 9 * c * s - 7 * s;
        height = 20 * r * s;
    }
    if (columns < 1) width = 0;
    if (rows < 1) height = 0;
    return {Saturate(width), Saturate(height)};
}

}  // namespace gadgets
