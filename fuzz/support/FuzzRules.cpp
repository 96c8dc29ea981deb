/*
 * Reports broken rules and checks a form's painted pixels. FormPicture has pending drawing
 * presented and takes the window's picture from the backend; CheckNothingDrawnOutside scans such a
 * picture row by row against the form's colour and the allowed rectangles. Both end in FuzzFail
 * when their rule is broken, which prints it and aborts.
 */
#include "FuzzRules.h"

#include <cstdio>
#include <cstdlib>

#include "vcl/graphics/PngFile.h"
#include "vcl/windows/WindowSurface.h"
#include "vcl/windows/WindowTree.h"

namespace gadget::fuzz {

using namespace vcl;

void FuzzFail(const char* rule, const char* file, int line) {
    std::fprintf(stderr, "rule broken (%s:%d): %s\n", file, line, rule);
    std::abort();
}

TPixelBuffer FormPicture(THeadlessBackend& backend, TForm* form) {
    TWindowTree::Instance().PresentAll();
    const TWindowSurface* surface = form->HandleAllocated() ? form->Surface() : nullptr;
    // FuzzFail never returns, so surface is not null below.
    if (!surface) FuzzFail("the form has a window on the screen", __FILE__, __LINE__);
    return backend.WindowPicture(surface->Window);
}

void CheckNothingDrawnOutside(const TPixelBuffer& picture, TForm* form, const std::vector<TRect>& allowed) {
    const TPixel background = ColorToPixel(ColorToRGB(form->Color()));
    for (int y = 0; y < picture.Height; ++y) {
        const TPixel* row = picture.Row(y);
        for (int x = 0; x < picture.Width; ++x) {
            if (row[x] == background) continue;
            bool inside = false;
            // Right and Bottom are exclusive: Left 2 and Right 5 allow columns 2, 3 and 4.
            for (const TRect& r : allowed)
                inside = inside || (x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom);
            if (inside) continue;
            // Written before FuzzFail, as nothing runs after the abort.
            if (getenv("FUZZ_DUMP")) WritePng(getenv("FUZZ_DUMP"), picture);
            std::fprintf(stderr, "form pixel (%d, %d) is %06X, not the form's %06X\n", x, y, unsigned(row[x]),
                         unsigned(background));
            FuzzFail("nothing is drawn outside the controls", __FILE__, __LINE__);
        }
    }
}

}  // namespace gadget::fuzz
