// Device contexts: the canvases of released ones are handed out again, so
// one got after others must be exactly a new canvas on the window (with
// the window's font and brush), whatever the ones before left in theirs.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "CanvasProbe.h"
#include "HeadlessScreen.h"
#include "ImageCompare.h"
#include "vcl/forms/Form.h"
#include "vcl/windows/Painting.h"

using namespace vcl;
using gadget::test::CanvasLeftovers;
using gadget::test::DrawCanvasProbe;
using gadget::test::SamePicture;
using gadget::test::TCanvasLeftover;
using gadget::test::THeadlessScreen;

namespace {

// The probe's place: the top left 30 × 20 pixels of the form's client area.
TPixelBuffer ProbeArea(THeadlessScreen& screen, const TForm& form) {
    const TPixelBuffer shot = screen.Shot(&form);
    TPixelBuffer out(30, 20);
    for (int y = 0; y < out.Height; ++y)
        for (int x = 0; x < out.Width; ++x) out.At(x, y) = shot.At(x, y);
    return out;
}

// Counts the drawings of a canvas it was made the change handler of.
struct TDrawings : TObject {
    int Count = 0;
    void Changed(TObject*) { ++Count; }
};

TEST(DeviceContexts, one_got_after_others_were_released_is_a_new_canvas_whatever_they_left_in_theirs) {
    THeadlessScreen screen;
    TForm form(nullptr);
    form.SetBounds(10, 10, 120, 90);
    form.Font()->SetColor(clMaroon);
    form.Show();
    screen.ProcessMessages();

    TDrawings drawings;
    struct TNamed {
        const char* What;
        std::function<void(TCanvas&)> Change;
    };
    std::vector<TNamed> cases;
    for (const TCanvasLeftover& l : CanvasLeftovers()) cases.push_back({l.What, l.Change});
    cases.push_back({"change handler", [&](TCanvas& c) { c.SetOnChange(TNotifyEvent(&drawings, &TDrawings::Changed)); }});
    cases.push_back({"monochrome target", [](TCanvas& c) { c.SetMonochromeTarget(true); }});

    for (const TNamed& l : cases) {
        SCOPED_TRACE(l.What);
        // Several at once, as a paint nests them, all released with the leftover.
        HDC left[3];
        for (HDC& dc : left) {
            dc = GetDC(form.Handle());
            ASSERT_NE(dc, nullptr);
            l.Change(*dc);
        }
        for (HDC dc : left) ReleaseDC(form.Handle(), dc);
        screen.ProcessMessages();

        TPixelBuffer expected = ProbeArea(screen, form);
        TCanvas fresh;
        fresh.SetTarget(&expected);
        fresh.Font()->Assign(form.Font());
        fresh.Brush()->Assign(form.Brush());
        DrawCanvasProbe(fresh);

        HDC again = GetDC(form.Handle());
        ASSERT_NE(again, nullptr);
        DrawCanvasProbe(*again);
        EXPECT_EQ(drawings.Count, 0);
        ReleaseDC(form.Handle(), again);
        screen.ProcessMessages();
        EXPECT_TRUE(SamePicture(expected, ProbeArea(screen, form)));
        form.Invalidate();
        screen.ProcessMessages();
    }
}

}  // namespace
