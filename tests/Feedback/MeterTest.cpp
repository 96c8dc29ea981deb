// The meter controls without a screen: construction, published properties
// and their defaults, stored forms, and which writes repaint.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Feedback/MeterRegistration.h"
#include "Feedback/NeatoMeter.h"
#include "Feedback/PieMeter.h"
#include "vcl/classes/FormReader.h"
#include "vcl/classes/FormWriter.h"

using namespace vcl;

using namespace gadgets;

namespace {

// Counts the repaints a meter asks of the platform, and lets them happen.
template <class Meter>
class TSpy : public Meter {
public:
    using Meter::Meter;
    // Counts from construction on, so a test sets it back to 0 after its set-up and just before
    // the write it measures.
    int Repaints = 0;
    // The count goes up before the call is passed on, so it tells how often a repaint was asked
    // for, even on these meters, which have no parent to be shown on.
    void Repaint() override {
        ++Repaints;
        Meter::Repaint();
    }
};

using TPieSpy = TSpy<TPieMeter>;
using TBarSpy = TSpy<TNeatoMeter>;

// The names stay in the order in which the class lists its properties. The order test compares
// whole ranges of them, so they must not be sorted here.
std::vector<std::string> PublishedNames(TClass cls) {
    std::vector<std::string> names;
    for (const auto& p : cls->Properties()) names.push_back(p->Name());
    return names;
}

// The names from `first` on.
std::vector<std::string> From(const std::vector<std::string>& names, const std::string& first) {
    // If `first` is not published, the search ends at end() and the result is empty, so a
    // comparison with a list of names fails with a readable message.
    auto at = std::find(names.begin(), names.end(), first);
    return std::vector<std::string>(at, names.end());
}

// Reads one component from form text and hands it to the caller, who owns it because it is read
// with no owner. A component of another class than M comes back as null, so callers assert the
// result before they use it. Registration runs on each call, and some tests register first
// themselves, so RegisterMeters must bear being repeated.
template <class M>
std::unique_ptr<M> Read(const std::string& text) {
    RegisterMeters();
    return std::unique_ptr<M>(dynamic_cast<M*>(ReadComponent(text, nullptr)));
}

}  // namespace

// These starting values have to agree with the defaults declared for the properties. A value equal
// to its default is left out of a form, and a form read back then shows whatever the constructor
// set. Change one side and the other must follow, here and in the test of the declared defaults.
TEST(Meter, new_meters_start_with_their_stated_values) {
    TPieMeter pie(nullptr);
    TNeatoMeter bar(nullptr);
    for (TMeterBase* m : {static_cast<TMeterBase*>(&pie), static_cast<TMeterBase*>(&bar)}) {
        // Both meters run through the same checks, so the class name is needed to tell which of
        // them failed.
        SCOPED_TRACE(m->ClassType()->ClassName());
        EXPECT_EQ(m->Completed(), 50);
        EXPECT_EQ(m->Total(), 100);
        EXPECT_EQ(m->Percent(), 50);
        EXPECT_TRUE(m->ShowPercent());
        EXPECT_EQ(m->BorderStyle(), bsNone);
        EXPECT_EQ(m->Caption(), "");
        EXPECT_EQ(m->DisplayText(), "50%");
        EXPECT_TRUE(m->ControlStyle().Contains(csOpaque));
        // Without csSetCaption, naming a meter does not fill its caption. The test of declared
        // defaults relies on this: it names a pie PieMeter1 and expects no Caption in the stored
        // text.
        EXPECT_FALSE(m->ControlStyle().Contains(csSetCaption));
    }
    EXPECT_EQ(pie.BackColor(), clBtnFace);
    EXPECT_EQ(pie.ForeColor(), clMaroon);
    EXPECT_EQ(pie.Direction(), pdClockwise);
    EXPECT_EQ(pie.Shape(), psCircle);
    EXPECT_EQ(pie.Width(), 60);
    EXPECT_EQ(pie.Height(), 60);

    EXPECT_EQ(bar.BackColor(), clWhite);
    EXPECT_EQ(bar.ForeColor(), clBlue);
    EXPECT_EQ(bar.BevelDepth(), 1);
    EXPECT_EQ(bar.BevelType(), btInset);
    // Asserted, not just expected, because the next line goes through the pointer. A new bar has a
    // bitmap object of its own that is empty, not a null one.
    ASSERT_NE(bar.Bitmap(), nullptr);
    EXPECT_TRUE(bar.Bitmap()->Empty());
    EXPECT_EQ(bar.BitmapDrawStyle(), dsStretch);
    EXPECT_EQ(bar.Direction(), mdLeftToRight);
    EXPECT_EQ(bar.Style(), msStandard);
    EXPECT_FALSE(bar.UseFontColor());
    EXPECT_EQ(bar.Width(), 180);
    EXPECT_EQ(bar.Height(), 25);
}

// The order matters beyond looks: a form stores the properties in it and applies them in it on
// reading, and Completed, Percent and Total give other amounts in another order.
TEST(Meter, published_properties_follow_the_platform_ones_in_their_order) {
    const std::vector<std::string> base = {"BackColor", "BorderStyle", "Caption", "Completed", "Font",
                                           "ForeColor", "ParentFont", "ParentShowHint", "Percent", "ShowHint",
                                           "ShowPercent", "Total", "Visible"};
    auto with = [&](std::vector<std::string> more) {
        std::vector<std::string> all = base;
        all.insert(all.end(), more.begin(), more.end());
        return all;
    };
    struct Case { TClass cls; std::vector<std::string> own; } cases[] = {
        {TMeterBase::StaticClass(), base},
        {TPieMeter::StaticClass(), with({"Direction", "Shape"})},
        {TNeatoMeter::StaticClass(),
         with({"BevelDepth", "BevelType", "Bitmap", "BitmapDrawStyle", "Direction", "Style", "UseFontColor"})},
    };
    for (const auto& c : cases) {
        const auto names = PublishedNames(c.cls);
        // Compares everything from BackColor to the end of the list, so a property added, dropped
        // or moved in a meter class fails here until the expected list is changed too.
        EXPECT_EQ(From(names, "BackColor"), c.own) << c.cls->ClassName();
        const std::vector<std::string> platform = {"Left", "Top", "Width", "Height", "Cursor", "Hint"};
        auto hint = std::find(names.begin(), names.end(), "Hint");
        ASSERT_NE(hint, names.end());
        EXPECT_EQ(*(hint + 1), "BackColor");
        // The range is half open: five names before Hint plus Hint itself make the six platform
        // names. What comes before Left is not checked.
        EXPECT_EQ(std::vector<std::string>(hint - 5, hint + 1), platform);
    }
}

TEST(Meter, declared_defaults_decide_what_a_form_stores) {
    // Colours, enumerations, numbers and booleans are all compared as ordinals, so true is 1.
    // Where hasDefault is false the value column is just a filler and is not looked at. The pie
    // declares its own colour defaults, which must leave those of the base class as they are.
    struct Case { TClass cls; const char* prop; bool hasDefault; std::int64_t value; } cases[] = {
        {TMeterBase::StaticClass(), "BackColor", true, clWhite},
        {TMeterBase::StaticClass(), "ForeColor", true, clBlue},
        {TMeterBase::StaticClass(), "BorderStyle", true, bsNone},
        {TMeterBase::StaticClass(), "Completed", true, 50},
        {TMeterBase::StaticClass(), "Percent", false, 0},
        {TMeterBase::StaticClass(), "ShowPercent", true, 1},
        {TMeterBase::StaticClass(), "Total", true, 100},
        {TMeterBase::StaticClass(), "ParentFont", true, 1},
        {TMeterBase::StaticClass(), "Visible", true, 1},
        {TPieMeter::StaticClass(), "BackColor", true, clBtnFace},
        {TPieMeter::StaticClass(), "ForeColor", true, clMaroon},
        {TPieMeter::StaticClass(), "Direction", true, pdClockwise},
        {TPieMeter::StaticClass(), "Shape", true, psCircle},
        {TNeatoMeter::StaticClass(), "BackColor", true, clWhite},
        {TNeatoMeter::StaticClass(), "BevelDepth", true, 1},
        {TNeatoMeter::StaticClass(), "BevelType", true, btInset},
        {TNeatoMeter::StaticClass(), "Bitmap", false, 0},
        {TNeatoMeter::StaticClass(), "BitmapDrawStyle", true, dsStretch},
        {TNeatoMeter::StaticClass(), "Direction", true, mdLeftToRight},
        {TNeatoMeter::StaticClass(), "Style", true, msStandard},
        {TNeatoMeter::StaticClass(), "UseFontColor", true, 0},
    };
    for (auto c : cases) {
        const TPropInfo* p = c.cls->FindProperty(c.prop);
        // A misspelt or unpublished name gives null here, and the lines below go through the
        // pointer.
        ASSERT_NE(p, nullptr) << c.cls->ClassName() << "." << c.prop;
        EXPECT_EQ(p->HasDefault(), c.hasDefault) << c.cls->ClassName() << "." << c.prop;
        if (c.hasDefault) {
            EXPECT_EQ(p->DefaultOrd(), c.value) << c.cls->ClassName() << "." << c.prop;
        }
    }

    // A new pie meter stores only its size-independent always-stored value.
    RegisterMeters();
    TPieMeter pie(nullptr);
    pie.SetName("PieMeter1");
    const std::string text = WriteComponentText(&pie);
    // Percent has no declared default, so it is written even though 50 is also its starting value.
    EXPECT_NE(text.find("Percent = 50"), std::string::npos) << text;
    // This searches for bare substrings in the whole text, so the component's name and class must
    // not contain any of these words either.
    for (const char* absent : {"BackColor", "ForeColor", "Completed", "Total", "Direction", "Shape", "Caption"})
        EXPECT_EQ(text.find(absent), std::string::npos) << absent << " in\n" << text;
}

TEST(Meter, a_form_applies_completed_percent_and_total_in_their_published_order) {
    // A form stores them in their published order, and each goes through
    // its writer: 500 of the initial 100 clamps to 100, 50 % of 100 is 50,
    // and 50 of 1000 is 5 %. So a stored total other than 100 brings back
    // the amount that the stored percentage gives of 100.
    auto pie = Read<TPieMeter>(
        "object PieMeter1: TPieMeter\n"
        "  Completed = 500\n"
        "  Percent = 50\n"
        "  Total = 1000\n"
        "end\n");
    ASSERT_TRUE(pie);
    // The numbers pin the order. Had Total been applied first, 500 would have fitted without
    // clamping, and 50 % of 1000 would have left 500 completed at 50 %.
    EXPECT_EQ(pie->Completed(), 50);
    EXPECT_EQ(pie->Percent(), 5);
    EXPECT_EQ(pie->Total(), 1000);
}

TEST(Meter, the_demonstration_meters_read_as_empty_with_their_fonts) {
    auto pie = Read<TPieMeter>(
        "object PieMeter1: TPieMeter\n"
        "  Left = 145\n  Top = 19\n  Width = 45\n  Height = 45\n"
        "  Completed = 0\n"
        "  Font.Color = clYellow\n  Font.Height = -13\n  Font.Name = 'System'\n  Font.Style = [fsBold]\n"
        "  ForeColor = clFuchsia\n"
        "  ParentFont = False\n"
        "  Percent = 0\n"
        "end\n");
    ASSERT_TRUE(pie);
    EXPECT_EQ(pie->Completed(), 0);
    EXPECT_EQ(pie->Percent(), 0);
    // Total and BackColor are not in the text, so both keep what the constructor gave them.
    EXPECT_EQ(pie->Total(), 100);
    EXPECT_EQ(pie->DisplayText(), "0%");
    EXPECT_EQ(pie->BackColor(), clBtnFace);
    EXPECT_EQ(pie->ForeColor(), clFuchsia);
    EXPECT_EQ(pie->Font()->Color(), clYellow);
    EXPECT_TRUE(pie->Font()->Style().Contains(fsBold));
    EXPECT_FALSE(pie->ParentFont());
    EXPECT_EQ(pie->Width(), 45);
}

TEST(Meter, a_written_form_reads_back_to_the_same_meter) {
    RegisterMeters();
    TNeatoMeter bar(nullptr);
    bar.SetName("NeatoMeter1");
    // Total is left at 100 on purpose, as other totals do not bring the amount back: 50 of 200 is
    // stored with Percent = 25, which on reading sets 25 of the initial 100, and the total of 200
    // then leaves 25 completed.
    bar.SetCompleted(37);
    bar.SetBackColor(clYellow);
    bar.SetBorderStyle(bsSingle);
    bar.SetBevelDepth(4);
    bar.SetBevelType(btRaised);
    bar.SetDirection(mdBottomToTop);
    bar.SetBitmapDrawStyle(dsTileInvert);
    bar.SetUseFontColor(true);
    bar.SetShowPercent(false);
    bar.SetCaption("Copying & more");
    bar.Bitmap()->SetSize(3, 2);
    // The last pixel of the last row, so the check on the copy fails if the stored picture is cut
    // short.
    bar.Bitmap()->ScanLine(1)[2] = 0x123456;
    const std::string text = WriteComponentText(&bar);
    auto copy = Read<TNeatoMeter>(text);
    ASSERT_TRUE(copy) << text;
    EXPECT_EQ(copy->Total(), 100);
    EXPECT_EQ(copy->Completed(), 37);
    EXPECT_EQ(copy->Percent(), 37);
    EXPECT_EQ(copy->BackColor(), clYellow);
    EXPECT_EQ(copy->BorderStyle(), bsSingle);
    EXPECT_EQ(copy->BevelDepth(), 4);
    EXPECT_EQ(copy->BevelType(), btRaised);
    EXPECT_EQ(copy->Direction(), mdBottomToTop);
    EXPECT_EQ(copy->BitmapDrawStyle(), dsTileInvert);
    EXPECT_TRUE(copy->UseFontColor());
    EXPECT_FALSE(copy->ShowPercent());
    EXPECT_EQ(copy->Caption(), "Copying & more");
    // Asserted first because pixel 2 of a row exists only if the picture is at least three wide.
    ASSERT_EQ(copy->Bitmap()->Width(), 3);
    EXPECT_EQ(copy->Bitmap()->ScanLine(1)[2], 0x123456u);
    // Writing the copy again must give the same text, which also covers stored properties that
    // have no check of their own above.
    EXPECT_EQ(WriteComponentText(copy.get()), text);
}

TEST(Meter, stored_values_outside_their_types_are_read_errors) {
    // The loop calls ReadComponent directly and not through Read, so the classes are registered
    // here.
    RegisterMeters();
    // Reading is stricter than SetBevelDepth: a stored 11 or -1 raises an error where the setter
    // would clamp it to 10 or 0. The other rows name enumeration values that the property's type
    // does not have.
    for (const char* text : {"object M: TNeatoMeter\n  BevelDepth = 11\nend\n",
                             "object M: TNeatoMeter\n  BevelDepth = -1\nend\n",
                             "object M: TNeatoMeter\n  BorderStyle = bsSizeable\nend\n",
                             "object M: TPieMeter\n  Shape = psSquare\nend\n",
                             "object M: TNeatoMeter\n  BitmapDrawStyle = dsCentre\nend\n"})
        EXPECT_THROW(std::unique_ptr<TComponent>(ReadComponent(text, nullptr)), EReadError) << text;
    // 10 is the highest depth a form may hold, so together with the 11 above it fixes the upper
    // bound exactly.
    auto bar = Read<TNeatoMeter>("object M: TNeatoMeter\n  BevelDepth = 10\nend\n");
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->BevelDepth(), 10);
}

TEST(Meter, bevel_depths_written_by_code_are_clamped_to_zero_to_ten) {
    TBarSpy bar(nullptr);
    // The rows share one bar and start from the depth the row before left, so their order matters.
    // From the initial 1, 10 repaints; 20 clamps to 10, which is already there, and does not; 0
    // repaints; -3 clamps to the same 0 and does not. The clamped value, not the written one,
    // decides whether to repaint.
    struct Case { int write, stored, repaints; } cases[] = {
        {10, 10, 1}, {20, 10, 0}, {0, 0, 1}, {-3, 0, 0}, {255, 10, 1}, {INT_MIN, 0, 1},
    };
    for (auto c : cases) {
        bar.Repaints = 0;
        bar.SetBevelDepth(c.write);
        EXPECT_EQ(bar.BevelDepth(), c.stored) << c.write;
        EXPECT_EQ(bar.Repaints, c.repaints) << c.write;
    }
}

// Each row is one write on a fresh meter (after its set-up) and how many
// repaints it asks for.
TEST(Meter, writes_repaint_once_when_the_picture_can_change_and_never_when_it_cannot) {
    using Setup = std::function<void(TMeterBase&)>;
    // A null setup means that the write meets a meter as constructed, at 50 of 100. Percentages
    // drop their fraction: 501 of 1000 is still 50, and so is 505 of 1001, while 50 of 200 is 25.
    // Two rows repaint although the meter ends as it was: a Percent of 150 written twice, unlike a
    // Completed of 150 over 100, and an empty text set by buffer.
    struct Case { const char* name; Setup setup; Setup write; int repaints; } cases[] = {
        {"same BackColor", nullptr, [](TMeterBase& m) { m.SetBackColor(m.BackColor()); }, 0},
        {"new BackColor", nullptr, [](TMeterBase& m) { m.SetBackColor(clRed); }, 1},
        {"same ForeColor", nullptr, [](TMeterBase& m) { m.SetForeColor(m.ForeColor()); }, 0},
        {"new ForeColor", nullptr, [](TMeterBase& m) { m.SetForeColor(clRed); }, 1},
        {"same BorderStyle", nullptr, [](TMeterBase& m) { m.SetBorderStyle(bsNone); }, 0},
        {"new BorderStyle", nullptr, [](TMeterBase& m) { m.SetBorderStyle(bsSingle); }, 1},
        {"same ShowPercent", nullptr, [](TMeterBase& m) { m.SetShowPercent(true); }, 0},
        {"new ShowPercent", nullptr, [](TMeterBase& m) { m.SetShowPercent(false); }, 1},
        {"same Completed", nullptr, [](TMeterBase& m) { m.SetCompleted(50); }, 0},
        {"Completed that moves the percentage", nullptr, [](TMeterBase& m) { m.SetCompleted(51); }, 1},
        {"Completed inside the same percentage", [](TMeterBase& m) { m.SetTotal(1000), m.SetCompleted(500); },
         [](TMeterBase& m) { m.SetCompleted(501); }, 0},
        {"Completed clamped to where it was", [](TMeterBase& m) { m.SetCompleted(100); },
         [](TMeterBase& m) { m.SetCompleted(150); }, 0},
        {"same Total", nullptr, [](TMeterBase& m) { m.SetTotal(100); }, 0},
        {"Total that moves the percentage", nullptr, [](TMeterBase& m) { m.SetTotal(200); }, 1},
        {"Total inside the same percentage", [](TMeterBase& m) { m.SetTotal(1000), m.SetCompleted(505); },
         [](TMeterBase& m) { m.SetTotal(1001); }, 0},
        {"same Percent", nullptr, [](TMeterBase& m) { m.SetPercent(50); }, 0},
        {"new Percent", nullptr, [](TMeterBase& m) { m.SetPercent(60); }, 1},
        {"Percent above the cap over a capped one", [](TMeterBase& m) { m.SetPercent(150); },
         [](TMeterBase& m) { m.SetPercent(150); }, 1},
        {"same Caption", [](TMeterBase& m) { m.SetCaption("Hi!"); }, [](TMeterBase& m) { m.SetCaption("Hi!"); }, 0},
        {"new Caption", nullptr, [](TMeterBase& m) { m.SetCaption("Hi!"); }, 1},
        {"text set by buffer", nullptr, [](TMeterBase& m) { m.SetTextBuf(""); }, 1},
    };
    for (const auto& c : cases) {
        TPieSpy pie(nullptr);
        TBarSpy bar(nullptr);
        for (TMeterBase* m : {static_cast<TMeterBase*>(&pie), static_cast<TMeterBase*>(&bar)}) {
            if (c.setup) c.setup(*m);
            // The set-up writes repaint too, so the counts start again after them.
            pie.Repaints = bar.Repaints = 0;
            c.write(*m);
            // Repaints belongs to the spy classes and not to TMeterBase, so the count is fetched
            // from the spy that `m` points to.
            EXPECT_EQ(m == &pie ? pie.Repaints : bar.Repaints, c.repaints)
                << c.name << " on " << m->ClassType()->ClassName();
        }
    }
}

TEST(Meter, view_options_repaint_on_change_only) {
    TPieSpy pie(nullptr);
    // The rows run in order on one pie: each write of the current value comes before the one that
    // changes it.
    struct PieCase { std::function<void()> write; int repaints; } pieCases[] = {
        {[&] { pie.SetDirection(pdClockwise); }, 0},
        {[&] { pie.SetDirection(pdCounterClockwise); }, 1},
        {[&] { pie.SetShape(psCircle); }, 0},
        {[&] { pie.SetShape(psEllipse); }, 1},
    };
    for (auto& c : pieCases) {
        pie.Repaints = 0;
        c.write();
        EXPECT_EQ(pie.Repaints, c.repaints);
    }

    TBarSpy bar(nullptr);
    TBitmap picture;
    picture.SetSize(4, 4);
    // These rows also build on each other. The second dsTile is the same value only because the
    // row before wrote it, the resize to 8 by 8 is a change because the copied picture is 4 by 4,
    // and the last row needs that picture still there to have something to clear.
    struct BarCase { const char* name; std::function<void()> write; int repaints; } barCases[] = {
        {"same BevelType", [&] { bar.SetBevelType(btInset); }, 0},
        {"new BevelType", [&] { bar.SetBevelType(btRaised); }, 1},
        {"same Direction", [&] { bar.SetDirection(mdLeftToRight); }, 0},
        {"new Direction", [&] { bar.SetDirection(mdTopToBottom); }, 1},
        {"same Style", [&] { bar.SetStyle(msStandard); }, 0},
        {"same UseFontColor", [&] { bar.SetUseFontColor(false); }, 0},
        {"new UseFontColor", [&] { bar.SetUseFontColor(true); }, 1},
        // Without a picture the style shows nothing, but the write still repaints.
        {"new BitmapDrawStyle", [&] { bar.SetBitmapDrawStyle(dsTile); }, 1},
        {"same BitmapDrawStyle", [&] { bar.SetBitmapDrawStyle(dsTile); }, 0},
        // The copy reports its change, and the write repaints once more.
        {"a picture", [&] { bar.SetBitmap(&picture); }, 2},
        {"the meter's own picture", [&] { bar.SetBitmap(bar.Bitmap()); }, 0},
        {"a change made on the picture itself", [&] { bar.Bitmap()->SetSize(8, 8); }, 1},
        {"no picture", [&] { bar.SetBitmap(nullptr); }, 2},
    };
    for (auto& c : barCases) {
        bar.Repaints = 0;
        c.write();
        EXPECT_EQ(bar.Repaints, c.repaints) << c.name;
    }
    // Writing null empties the bar's bitmap but leaves the object in place, so Bitmap() can still
    // be used afterwards.
    EXPECT_TRUE(bar.Bitmap()->Empty());
}

TEST(Meter, writing_a_picture_copies_it_and_keeps_the_meters_own_object) {
    TNeatoMeter bar(nullptr);
    // Taken before any write, to show below that the same object stays through both a copy and a
    // clearing. Code that holds this pointer can go on using it.
    TBitmap* own = bar.Bitmap();
    {
        // The source picture is destroyed at the end of this block, so the pixel read after it can
        // come only from the meter's own copy.
        TBitmap picture;
        picture.SetSize(5, 3);
        picture.ScanLine(2)[4] = 0xABCDEF;
        bar.SetBitmap(&picture);
    }
    EXPECT_EQ(bar.Bitmap(), own);
    // Asserted because the next line reads pixel 4, which exists only in a row at least five wide.
    ASSERT_EQ(own->Width(), 5);
    EXPECT_EQ(own->ScanLine(2)[4], 0xABCDEFu);
    bar.SetBitmap(nullptr);
    EXPECT_EQ(bar.Bitmap(), own);
    EXPECT_TRUE(own->Empty());
}
