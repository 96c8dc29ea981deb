/*
 * Compares two pictures row by row and grows one rectangle around the pixels that differ.
 */
#include "vcl/graphics/PixelDifference.h"

#include <algorithm>
#include <cstring>

namespace vcl {

TRect DifferenceBounds(const TPixelBuffer& A, const TPixelBuffer& B) {
    int left = A.Width, top = A.Height, right = 0, bottom = 0;
    const std::size_t rowBytes = std::size_t(A.Width) * sizeof(TPixel);
    for (int y = 0; y < A.Height; ++y) {
        const TPixel* a = A.Row(y);
        const TPixel* b = B.Row(y);
        // Most rows of two pictures of one control are the same.
        if (std::memcmp(a, b, rowBytes) == 0) continue;
        // The unequal memcmp guarantees a differing pixel in this row, so both scans stop without
        // a bounds check, leaving first < last as a half-open column range.
        int first = 0;
        while (a[first] == b[first]) ++first;
        int last = A.Width;
        while (a[last - 1] == b[last - 1]) --last;
        left = std::min(left, first);
        right = std::max(right, last);
        top = std::min(top, y);
        bottom = y + 1;
    }
    return left < right ? TRect(left, top, right, bottom) : TRect();
}

}  // namespace vcl
