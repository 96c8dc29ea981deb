// TControl's own rules: notifications on text and enabled writes, the
// default style, parents, geometry and what a bad size or parent does.
#include <gtest/gtest.h>

#include "HeadlessScreen.h"
#include "TestControls.h"
#include "vcl/forms/Form.h"

using namespace vcl;
using namespace testctl;
using gadget::test::THeadlessScreen;

namespace {

// Handles CM_TEXTCHANGED the way a component does: inherited first, then
// its own reaction, and remembers the text it saw.
class TTextWatcher : public TGraphicControl {
public:
    using TGraphicControl::TGraphicControl;
    std::vector<std::string> Seen;  // "settext:<text>" and "changed:<text>"
    int EnabledChanges = 0;

    // The text is logged on the way in, before the inherited handling stores anything.
    // CM_TEXTCHANGED returns instead of breaking, because CMTextChanged already passes the message
    // on; falling through would hand it to the base class twice.
    void Dispatch(TMessage& Message) override {
        switch (Message.Msg) {
        case CM_TEXTCHANGED: CMTextChanged(Message); return;
        case WM_SETTEXT:
            Seen.push_back(std::string("settext:") + reinterpret_cast<const char*>(Message.LParam));
            break;
        case CM_ENABLEDCHANGED: ++EnabledChanges; break;
        }
        TGraphicControl::Dispatch(Message);
    }
    // The qualified call goes straight to the base class, so it does not come back into the
    // override above. Text() is read only afterwards, which shows that the new text is already in
    // place when the notification arrives.
    void CMTextChanged(TMessage& Message) {
        TGraphicControl::Dispatch(Message);
        Seen.push_back("changed:" + Text());
    }
};

}  // namespace

// Three writes leave only four entries: the second "12" equals the stored text, so it sends
// neither message. SetCaption and SetText write the same text, as the final Caption() shows.
TEST(ControlText, string_write_notifies_only_when_the_text_differs) {
    TTextWatcher w(nullptr);
    w.SetCaption("12");
    w.SetCaption("12");
    w.SetText("7");
    EXPECT_EQ(w.Seen, (std::vector<std::string>{"settext:12", "changed:12", "settext:7", "changed:7"}));
    EXPECT_EQ(w.Caption(), "7");
}

// Unlike the string setters above, the buffer path makes no comparison: two equal writes give two
// full pairs of entries.
TEST(ControlText, set_text_buf_sends_set_text_then_the_notification_every_time) {
    TTextWatcher w(nullptr);
    w.SetTextBuf("5");
    w.SetTextBuf("5");
    EXPECT_EQ(w.Seen, (std::vector<std::string>{"settext:5", "changed:5", "settext:5", "changed:5"}));
}

TEST(ControlText, text_is_cut_at_255_characters_at_a_boundary_and_read_back_in_whole_characters) {
    struct Case {
        const char* name;
        std::string character;  // repeated 300 times
    } cases[] = {{"ascii", "x"}, {"two bytes", "\xC3\xB6"}, {"three bytes", "\xE2\x82\xAC"},
                 {"four bytes", "\xF0\x9F\x98\x80"}, {"malformed bytes", "\xFF"}};
    for (const Case& c : cases) {
        std::string text;
        for (int i = 0; i < 300; ++i) text += c.character;
        // The limit counts characters, not bytes: of 300 three-byte characters, 255 * 3 = 765
        // bytes stay out of 900. A malformed byte counts as one character, so 255 bytes of those
        // stay.
        const std::string kept = text.substr(0, 255 * c.character.size());
        for (bool throughBuffer : {false, true}) {
            TTextWatcher w(nullptr);
            // Both ways of writing have to cut at the same place, so each character kind runs
            // through the setter and through the buffer call.
            if (throughBuffer)
                w.SetTextBuf(text.c_str());
            else
                w.SetText(text);
            EXPECT_EQ(w.Text(), kept) << c.name << throughBuffer;
            // The length is in bytes: 510 for the two-byte character, not 255.
            EXPECT_EQ(w.GetTextLen(), int(kept.size())) << c.name;
        }
    }

    TTextWatcher w(nullptr);
    w.SetText("\xC3\xB6\xC3\xB6\xC3\xB6");
    // Four bytes leave room for three of text and the terminating zero. The first character takes
    // two, and the next would need bytes three and four, so the result is 2, which does not count
    // the zero.
    char buf[4];
    EXPECT_EQ(w.GetTextBuf(buf, sizeof buf), 2);  // a third byte would split the second character
    EXPECT_STREQ(buf, "\xC3\xB6");
    EXPECT_EQ(w.Perform(WM_GETTEXT, sizeof buf, reinterpret_cast<LPARAM>(buf)), 2);
    EXPECT_STREQ(buf, "\xC3\xB6");
    // A null buffer of size 0 yields 0, not the length that would be needed.
    EXPECT_EQ(w.GetTextBuf(nullptr, 0), 0);
}

TEST(ControlText, a_control_with_cs_set_caption_takes_its_name_as_text_while_they_agree) {
    TTextWatcher w(nullptr);
    w.SetName("Label1");
    EXPECT_EQ(w.Caption(), "Label1");
    w.SetName("Label2");
    EXPECT_EQ(w.Caption(), "Label2");
    // The caption follows a rename only while it equals the old name. "0" differs from "Label2",
    // so the change to "Label3" leaves it alone.
    w.SetCaption("0");
    w.SetName("Label3");
    EXPECT_EQ(w.Caption(), "0") << "a text of its own stays";
    TTextWatcher plain(nullptr);
    // The style is taken away before the first name is set; otherwise the caption would already be
    // "Meter1".
    plain.SetControlStyle(plain.ControlStyle().Exclude(csSetCaption));
    plain.SetName("Meter1");
    EXPECT_EQ(plain.Caption(), "");
}

TEST(ControlState, enabled_write_sends_one_notification_per_change) {
    TTextWatcher w(nullptr);
    // A new control is already enabled, so this write changes nothing and must stay silent.
    w.SetEnabled(true);
    EXPECT_EQ(w.EnabledChanges, 0);
    w.SetEnabled(false);
    w.SetEnabled(false);
    EXPECT_EQ(w.EnabledChanges, 1);
    w.SetEnabled(true);
    EXPECT_EQ(w.EnabledChanges, 2);
}

TEST(ControlState, default_style_captures_clicks_sets_caption_and_takes_double_clicks) {
    TProbeGraphic g(nullptr);
    // Whole sets are compared, so an extra default flag fails the test just as a missing one does.
    EXPECT_EQ(g.ControlStyle(), (TControlStyle{csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks}));
    TProbeWindow w(nullptr);
    EXPECT_EQ(w.ControlStyle(), g.ControlStyle());
    EXPECT_TRUE(g.Visible());
    EXPECT_TRUE(g.Enabled());
    EXPECT_TRUE(g.ParentFont());
    EXPECT_TRUE(g.ParentShowHint());
}

TEST(ControlParent, a_control_cannot_be_its_own_parent_or_ancestor) {
    THeadlessScreen screen;
    TForm form(nullptr);
    // Locals are destroyed in reverse order: inner goes before outer, both before the form, and
    // the screen last.
    TProbeWindow outer(nullptr), inner(nullptr);
    outer.SetParent(&form);
    inner.SetParent(&outer);
    // Both refusals must leave the tree as it was, which the two Parent() checks confirm: outer
    // stays on the form and inner stays in outer.
    EXPECT_THROW(outer.SetParent(&outer), EInvalidOperation);
    EXPECT_THROW(outer.SetParent(&inner), EInvalidOperation);
    EXPECT_EQ(outer.Parent(), &form);
    EXPECT_EQ(inner.Parent(), &outer);
    inner.SetParent(nullptr);
    EXPECT_EQ(outer.ControlCount(), 0);
}

TEST(ControlParent, parent_font_colour_and_hint_follow_the_parent_until_set) {
    THeadlessScreen screen;
    TForm form(nullptr);
    form.SetShowHint(true);
    // The form's values are set before the child gets its parent, so SetParent itself has to fetch
    // them; no later change notification would bring them.
    form.Font()->SetColor(clYellow);
    TProbeGraphic g(nullptr);
    g.SetParent(&form);
    EXPECT_EQ(g.Font()->Color(), clYellow);
    EXPECT_EQ(g.Color(), clBtnFace);
    EXPECT_TRUE(g.ShowHint());
    // Writing the control's own font colour clears ParentFont, so the form's later change to lime
    // does not reach it. SetParentFont(true) takes over the parent's current font at once.
    g.Font()->SetColor(clRed);
    EXPECT_FALSE(g.ParentFont());
    form.Font()->SetColor(clLime);
    EXPECT_EQ(g.Font()->Color(), clRed);
    g.SetParentFont(true);
    EXPECT_EQ(g.Font()->Color(), clLime);
}

TEST(ControlGeometry, client_and_screen_points_convert_through_every_parent) {
    THeadlessScreen screen;
    TForm form(nullptr);
    form.SetBounds(50, 40, 300, 200);
    TProbeWindow panel(nullptr);
    panel.SetParent(&form);
    panel.SetBounds(10, 20, 100, 100);
    TProbeGraphic g(nullptr);
    g.SetParent(&panel);
    g.SetBounds(5, 6, 10, 10);
    const TRect frame = form.FrameMargins();
    // The form's bounds include its frame, while children are placed in the client area, so the
    // frame margin is added once: x is 67 plus the left margin and y is 69 plus the top one.
    const TPoint expected(50 + frame.Left + 10 + 5 + 2, 40 + frame.Top + 20 + 6 + 3);
    EXPECT_EQ(g.ClientToScreen(TPoint(2, 3)), expected);
    EXPECT_EQ(g.ScreenToClient(expected), TPoint(2, 3));
    EXPECT_EQ(form.ClientWidth(), 300 - frame.Left - frame.Right);
    form.SetClientWidth(425);
    EXPECT_EQ(form.ClientWidth(), 425);
}

TEST(ControlGeometry, zero_and_negative_sizes_make_empty_controls_that_draw_nothing) {
    THeadlessScreen screen;
    TForm form(nullptr);
    form.SetBounds(0, 0, 200, 150);
    struct Case {
        int w, h;
    } cases[] = {{0, 0}, {0, 20}, {-5, 20}, {20, -1}, {-32768, -32768}};
    for (auto c : cases) {
        TProbeGraphic g(nullptr);
        g.SetParent(&form);
        g.SetBounds(10, 10, c.w, c.h);
        TProbeWindow w(nullptr);
        w.SetParent(&form);
        w.SetBounds(60, 10, c.w, c.h);
        form.Show();
        screen.ProcessMessages();
        // Painting is asked for twice, through the queue above and directly here, so that neither
        // path can draw outside an empty control.
        g.Repaint();
        w.Repaint();
        EXPECT_TRUE(g.ClientRect().IsEmpty());
        EXPECT_TRUE(w.ClientRect().IsEmpty());
        // Nothing of either fill reaches the form around them.
        TPixelBuffer shot = screen.Shot(&form);
        // The whole picture is searched for the two probe fill colours. ASSERT ends the test at
        // the first stray pixel instead of reporting each one.
        for (TPixel p : shot.Pixels) {
            ASSERT_NE(p, ColorToPixel(clRed)) << c.w << " x " << c.h;
            ASSERT_NE(p, ColorToPixel(clBlue)) << c.w << " x " << c.h;
        }
    }
}

TEST(ControlGeometry, align_lays_out_top_bottom_left_right_then_client) {
    THeadlessScreen screen;
    TForm form(nullptr);
    form.SetClientWidth(200);
    form.SetClientHeight(100);
    TProbeGraphic top(nullptr), left(nullptr), client(nullptr), bottom(nullptr);
    for (TProbeGraphic* g : {&top, &left, &client, &bottom}) {
        g->SetParent(&form);
        g->SetBounds(0, 0, 30, 10);
    }
    // The alignments are set in an order other than the one in which the controls were added. Top
    // and bottom take the full width of 200, left keeps its width of 30 between them, from 10 to
    // 90, and client gets what remains.
    top.SetAlign(alTop);
    bottom.SetAlign(alBottom);
    left.SetAlign(alLeft);
    client.SetAlign(alClient);
    EXPECT_EQ(top.BoundsRect(), TRect(0, 0, 200, 10));
    EXPECT_EQ(bottom.BoundsRect(), TRect(0, 90, 200, 100));
    EXPECT_EQ(left.BoundsRect(), TRect(0, 10, 30, 90));
    EXPECT_EQ(client.BoundsRect(), TRect(30, 10, 200, 90));
    // Shrinking the form lays the children out again: the bottom strip moves to 50..60, so the
    // client control now ends at 50.
    form.SetClientHeight(60);
    EXPECT_EQ(client.BoundsRect(), TRect(30, 10, 200, 50));
}
