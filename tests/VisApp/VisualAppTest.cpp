/*
 * Checks a component that keeps no data of its own and passes its reads and writes on to the one
 * global Application. Some tests call its setters directly, others load it from a stored form's
 * text, where classes and handlers are found by their registered names. As the state lives in
 * Application, the checks look there, and direct changes or a second component's writes show
 * through. Tests that touch Application first make a THeadlessScreen, which supplies the virtual
 * windows, mouse and clock.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "HeadlessScreen.h"
#include "VisApp/VisAppRegistration.h"
#include "VisApp/VisualApp.h"
#include "vcl/classes/ClassBuilder.h"
#include "vcl/classes/ClassRegistry.h"
#include "vcl/classes/FormReader.h"
#include "vcl/classes/FormWriter.h"
#include "vcl/controls/CustomControl.h"
#include "vcl/forms/Form.h"
#include "vcl/forms/HintWindow.h"
#include "vcl/windows/WindowPlacement.h"

using namespace vcl;

using namespace gadgets;
using gadget::test::THeadlessScreen;

namespace {

// A form with handlers for the application's events, as a program's main
// form has them.
class TSettingsForm : public TForm {
    VCL_CLASS(TSettingsForm, TForm)
public:
    using TForm::TForm;
    int Idles = 0;
    int Activations = 0;
    void AppIdle(TObject*, bool& Done) {
        ++Idles;
        Done = true;
    }
    void AppActivate(TObject*) { ++Activations; }
};

std::unique_ptr<TIcon> MakeIcon(TColor colour) {
    auto icon = std::make_unique<TIcon>();
    icon->SetImage(TPixelBuffer(4, 4, ColorToPixel(colour)), std::vector<std::uint8_t>(16, 0));
    return icon;
}

// The reader turns class names in the text into objects, so the classes are registered first. This
// runs in more than one test, so repeating it must do no harm. The result has no owner and belongs
// to the caller.
std::unique_ptr<TComponent> Read(const std::string& text) {
    RegisterVisualApp();
    RegisterClass(TForm::StaticClass());
    RegisterClass(TSettingsForm::StaticClass());
    return std::unique_ptr<TComponent>(ReadComponent(text, nullptr));
}

}  // namespace

VCL_PUBLISH(TSettingsForm) {
    // The names must match those in the stored text: OnIdle = AppIdle is resolved through this
    // entry.
    P.Method("AppIdle", &TSettingsForm::AppIdle);
    P.Method("AppActivate", &TSettingsForm::AppActivate);
}

TEST(VisualApp, holds_nothing_of_its_own) {
    // Equal sizes mean no field was added, so a value can't be kept here and drift from
    // Application.
    static_assert(sizeof(TVisualApp) == sizeof(TComponent));
    std::vector<std::string> names;
    for (const auto& p : TVisualApp::StaticClass()->Properties()) {
        names.push_back(p->Name());
        if (p->Name() != "Name" && p->Name() != "Tag") {
            // The writer leaves out a value that equals its declared default. Without defaults the
            // settings are stored whatever their value, and loading a form overwrites what
            // Application held before.
            EXPECT_FALSE(p->HasDefault()) << p->Name();
        }
    }
    const std::vector<std::string> expected = {
        "Name", "Tag", "HelpFile", "HintColor", "HintPause", "Icon", "Title", "OnActivate", "OnDeactivate", "OnException", "OnIdle",
        "OnHelp", "OnHint", "OnMessage", "OnMinimize", "OnRestore", "OnShowHint"};
    EXPECT_EQ(names, expected);
}

TEST(VisualApp, stored_settings_reach_the_application_as_the_form_loads) {
    THeadlessScreen screen;
    auto form = Read(
        "object Form1: TSettingsForm\n"
        "  object VisualApp1: TVisualApp\n"
        "    HelpFile = 'LANTERN.HLP'\n"
        "    HintColor = clWhite\n"
        "    HintPause = 1000\n"
        "    Title = 'Zentro Clock Demo'\n"
        "    OnActivate = AppActivate\n"
        "    OnIdle = AppIdle\n"
        "  end\n"
        "end\n");
    auto* f = dynamic_cast<TSettingsForm*>(form.get());
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(Application->HelpFile(), "LANTERN.HLP");
    EXPECT_EQ(Application->HintColor(), clWhite);
    EXPECT_EQ(Application->HintPause(), 1000);
    EXPECT_EQ(Application->Title(), "Zentro Clock Demo");
    // The expected value names the object as well as the method: the handler has to be bound to
    // the form just loaded.
    EXPECT_EQ(Application->OnIdle(), TIdleEvent(f, &TSettingsForm::AppIdle));
    EXPECT_EQ(Application->OnActivate(), TNotifyEvent(f, &TSettingsForm::AppActivate));
    EXPECT_FALSE(Application->OnDeactivate());
}

TEST(VisualApp, reads_return_what_the_application_holds_now) {
    THeadlessScreen screen;
    TVisualApp app(nullptr);
    app.SetTitle("Before");
    Application->SetTitle("Changed directly");
    EXPECT_EQ(app.Title(), "Changed directly");
    Application->SetHelpFile("OTHER.HLP");
    EXPECT_EQ(app.HelpFile(), "OTHER.HLP");
    EXPECT_EQ(app.Icon(), Application->Icon());  // the application's own object
}

TEST(VisualApp, writes_cut_strings_to_what_the_property_holds) {
    THeadlessScreen screen;
    TVisualApp app(nullptr);
    app.SetTitle(std::string(300, 'x'));
    EXPECT_EQ(Application->Title(), std::string(255, 'x'));
    app.SetHelpFile(std::string(256, 'h'));
    EXPECT_EQ(Application->HelpFile(), std::string(255, 'h'));

    // Characters, cut at a boundary: 300 euro signs keep 255 of them whole.
    std::string euros;
    for (int i = 0; i < 300; ++i) euros += "\xE2\x82\xAC";
    app.SetTitle(euros);
    // A euro sign takes three bytes in UTF-8, so 255 characters are 765 bytes. A limit counted in
    // bytes would keep just 85 signs.
    EXPECT_EQ(Application->Title(), euros.substr(0, 255 * 3));
}

TEST(VisualApp, events_replace_and_remove_the_applications_handlers) {
    THeadlessScreen screen;
    TSettingsForm form(nullptr);
    TVisualApp app(nullptr);
    Application->SetOnIdle(TIdleEvent(&form, &TSettingsForm::AppIdle));
    // Writing nullptr through the component also clears a handler that was set straight on
    // Application.
    app.SetOnIdle(nullptr);
    EXPECT_FALSE(Application->OnIdle());
    app.SetOnActivate(TNotifyEvent(&form, &TSettingsForm::AppActivate));
    EXPECT_EQ(Application->OnActivate(), TNotifyEvent(&form, &TSettingsForm::AppActivate));
    EXPECT_EQ(app.OnActivate(), Application->OnActivate());
}

TEST(VisualApp, freeing_the_component_leaves_the_application_as_it_set_it) {
    THeadlessScreen screen;
    TSettingsForm form(nullptr);
    {
        auto* app = new TVisualApp(&form);
        app->SetTitle("Kept");
        app->SetOnIdle(TIdleEvent(&form, &TSettingsForm::AppIdle));
        // The form owns the component, but deleting it early also takes it off the form's list, so
        // it isn't freed twice.
        delete app;
    }
    EXPECT_EQ(Application->Title(), "Kept");
    ASSERT_TRUE(Application->OnIdle());
    bool done = false;
    Application->OnIdle()(Application, done);
    EXPECT_EQ(form.Idles, 1);
    EXPECT_TRUE(done);
}

TEST(VisualApp, two_components_act_on_the_one_application_and_the_last_write_wins) {
    THeadlessScreen screen;
    TVisualApp first(nullptr), second(nullptr);
    first.SetTitle("First");
    second.SetTitle("Second");
    EXPECT_EQ(first.Title(), "Second");
}

TEST(VisualApp, icon_write_copies_the_icon_and_repaints_minimized_forms) {
    THeadlessScreen screen;
    auto* form = new TForm(Application);
    form->SetBounds(10, 10, 100, 80);
    form->Show();
    form->SetWindowState(wsMinimized);
    screen.ProcessMessages();
    // Painting has caught up, so a region found invalid later must come from the icon write.
    ASSERT_TRUE(form->InvalidRegion().IsEmpty());

    TVisualApp app(nullptr);
    TIcon* own = Application->Icon();
    const auto red = MakeIcon(clRed);
    app.SetIcon(red.get());
    EXPECT_EQ(Application->Icon(), own);  // copied into, not replaced
    EXPECT_EQ(own->Image().Pixels, red->Image().Pixels);
    EXPECT_FALSE(form->InvalidRegion().IsEmpty());
}

TEST(VisualApp, a_stored_icon_loads_into_the_application_with_its_effects) {
    THeadlessScreen screen;
    std::string text;
    {
        TForm form(nullptr);
        form.SetName("Form1");
        auto* app = new TVisualApp(&form);
        app->SetName("VisualApp1");
        // The temporary icon lives until the end of this statement, which is enough because its
        // image is copied.
        app->SetIcon(MakeIcon(clBlue).get());
        text = WriteComponentText(&form);
    }
    ASSERT_NE(text.find("Icon.Data"), std::string::npos) << text;
    const TIcon none;
    // Empties the icon left by the write above, so a blue one found later must have come from the
    // stored text.
    Application->SetIcon(&none);
    ASSERT_TRUE(Application->Icon()->Empty());

    auto* shown = new TForm(Application);
    shown->SetBounds(10, 10, 100, 80);
    shown->Show();
    shown->SetWindowState(wsMinimized);
    screen.ProcessMessages();
    ASSERT_TRUE(shown->InvalidRegion().IsEmpty());

    // The reader fills the application's icon in place; the application
    // still shows it on its minimized forms.
    auto form = Read(text);
    ASSERT_FALSE(Application->Icon()->Empty());
    EXPECT_EQ(Application->Icon()->Image().Pixels, MakeIcon(clBlue)->Image().Pixels);
    EXPECT_FALSE(shown->InvalidRegion().IsEmpty());
}

namespace {

// A form with one control that shows a hint when the mouse rests on it.
struct HintScreen : testing::Test {
    THeadlessScreen screen;
    // These pointers own nothing: Application owns the form, and the form owns the box and the
    // component.
    TForm* form = nullptr;
    TCustomControl* box = nullptr;
    TVisualApp* app = nullptr;

    HintScreen() {
        form = new TForm(Application);
        form->SetBounds(20, 20, 300, 200);
        box = new TCustomControl(form);
        box->SetBounds(10, 10, 100, 100);
        box->SetHint("A box");
        box->SetShowHint(true);
        box->SetParent(form);
        app = new TVisualApp(form);
        form->Show();
        screen.ProcessMessages();
    }
    // The hint window may not exist, or may have no handle yet, so both are checked before its
    // visibility is asked for.
    bool HintShown() const {
        THintWindow* w = Application->HintWindow();
        return w && w->HandleAllocated() && IsWindowVisible(w->Handle());
    }
    void RestOnBox() {
        const TPoint p = screen.ScreenPoint(box, 30, 30);
        screen.MoveTo(p.X, p.Y);
        // Reads the pause in force now and waits just that long, so the hint is due as this
        // returns.
        screen.Wait(Application->HintPause());
    }
};

}  // namespace

TEST_F(HintScreen, hint_pause_written_while_a_hint_shows_hides_it_and_times_the_next) {
    RestOnBox();
    ASSERT_TRUE(HintShown());
    app->SetHintPause(1000);
    EXPECT_FALSE(HintShown());
    EXPECT_EQ(Application->HintPause(), 1000);
    EXPECT_EQ(app->HintPause(), 1000);

    // Leaving the box and coming back starts a new rest. After 999 of the 1000 nothing may show,
    // and one more brings the hint, so the new pause is met exactly.
    screen.MoveTo(0, 0);
    const TPoint p = screen.ScreenPoint(box, 40, 40);
    screen.MoveTo(p.X, p.Y);
    screen.Wait(999);
    EXPECT_FALSE(HintShown());
    screen.Wait(1);
    EXPECT_TRUE(HintShown());
}

TEST_F(HintScreen, hint_colour_recolours_the_hint_window) {
    RestOnBox();
    ASSERT_TRUE(HintShown());
    // Fetched before the colour changes, so the checks apply to the window already on screen, not
    // to one made later.
    THintWindow* w = Application->HintWindow();
    app->SetHintColor(clWhite);
    EXPECT_EQ(Application->HintColor(), clWhite);
    EXPECT_EQ(w->Color(), clWhite);
    // The colour property changes at once, but the pixels follow when the pending paint has run.
    screen.ProcessMessages();
    EXPECT_EQ(screen.Pixel(w, w->Width() / 2, 1), ColorToPixel(ColorToRGB(clWhite)));
}
