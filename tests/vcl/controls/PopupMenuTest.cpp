// A pop-up menu on a control: a right click opens it at the cursor, a
// release over an item chooses it, a press elsewhere or Escape closes it.
#include <gtest/gtest.h>

#include "HeadlessScreen.h"
#include "ShownForm.h"
#include "vcl/classes/ClassBuilder.h"
#include "vcl/classes/ClassRegistry.h"
#include "vcl/classes/FormReader.h"
#include "vcl/classes/FormWriter.h"
#include "vcl/controls/CustomControl.h"
#include "vcl/controls/Menus.h"
#include "vcl/controls/PopupMenuWindow.h"
#include "vcl/forms/Application.h"

using namespace vcl;
using gadget::test::TShownForm;

namespace menuprobe {

// The pointers start out null and are filled when the form's stored text is read. The two handlers
// only append to Log, so a test can tell which item was chosen, how often and in what order.
class TMenuForm : public TForm {
    VCL_CLASS(TMenuForm, TForm)
public:
    explicit TMenuForm(TComponent* AOwner) : TForm(AOwner) {}
    TPopupMenu* PopupMenu1 = nullptr;
    TMenuItem* Open1 = nullptr;
    TMenuItem* Line1 = nullptr;
    TMenuItem* Gone1 = nullptr;
    TMenuItem* Quit1 = nullptr;
    std::vector<std::string> Log;
    void Open1Click(TObject*) { Log.push_back("open"); }
    void Quit1Click(TObject*) { Log.push_back("quit"); }
};

// These strings tie the stored text to the class. An object named Open1 lands in the field
// published as Open1, and an OnClick value is looked up among the published methods, so a rename
// has to be made here and in kMenuForm together.
VCL_PUBLISH(TMenuForm) {
    P.Publish("PopupMenu");
    P.Field("PopupMenu1", &TMenuForm::PopupMenu1);
    P.Field("Open1", &TMenuForm::Open1);
    P.Field("Line1", &TMenuForm::Line1);
    P.Field("Gone1", &TMenuForm::Gone1);
    P.Field("Quit1", &TMenuForm::Quit1);
    P.Method("Open1Click", &TMenuForm::Open1Click);
    P.Method("Quit1Click", &TMenuForm::Quit1Click);
}

// The tests count on the order of the items: Open1 is row 0, Line1 row 1, Gone1 row 2 and Quit1
// row 3. Between them they cover the cases a menu tells apart: a choosable item, a separator (the
// caption '-'), a disabled item and a last item to walk to.
constexpr const char* kMenuForm = R"(object MenuForm: TMenuForm
  Left = 10
  Top = 10
  Caption = 'Menus'
  ClientWidth = 300
  ClientHeight = 200
  PopupMenu = PopupMenu1
  object PopupMenu1: TPopupMenu
    Left = 5
    Top = 5
    object Open1: TMenuItem
      Caption = 'Open'
      OnClick = Open1Click
    end
    object Line1: TMenuItem
      Caption = '-'
    end
    object Gone1: TMenuItem
      Caption = 'Unavailable'
      Enabled = False
    end
    object Quit1: TMenuItem
      Caption = 'Quit'
      OnClick = Quit1Click
    end
  end
end
)";

// The global below runs this during static initialisation, ahead of the tests, so the item classes
// and the form's text are already registered when a fixture creates the form.
struct Register {
    Register() {
        RegisterClasses({TPopupMenu::StaticClass(), TMenuItem::StaticClass()});
        RegisterFormText(TMenuForm::StaticClass(), kMenuForm);
    }
} registerMenus;

}  // namespace menuprobe

using namespace menuprobe;

namespace {

struct MenuFixture : TShownForm<TMenuForm> {
    TPopupMenuWindow* Window() { return form->PopupMenu1->Window(); }
    // The screen point in the middle of a menu row.
    TPoint RowPoint(int row) {
        // Row rectangles are relative to the menu's window, so its Left and Top are added to get a
        // screen point. A row from 2 to 20, for example, is hit at 11 below the window's top. Call
        // this while the menu is open.
        TRect r = Window()->Layout().Rows[std::size_t(row)];
        return TPoint(Window()->Left() + r.Left + 30, Window()->Top() + (r.Top + r.Bottom) / 2);
    }
    void OpenAt(TControl* c, int x, int y) { screen.Click(c, x, y, TMouseButtonId::Right); }
};

}  // namespace

TEST_F(MenuFixture, stored_items_nest_in_their_menu_and_write_back_the_same_way) {
    ASSERT_EQ(form->PopupMenu1->Items()->Count(), 4);
    EXPECT_EQ(form->PopupMenu1->Items()->Items(0), form->Open1);
    EXPECT_TRUE(form->Line1->IsLine());
    EXPECT_FALSE(form->Gone1->Enabled());
    EXPECT_EQ(form->Open1->Menu(), form->PopupMenu1);
    const std::string text = WriteComponentText(form);
    // The match includes the indentation, so it holds only if Open1 is written inside the menu's
    // block, straight after the menu's own properties.
    EXPECT_NE(text.find("  object PopupMenu1: TPopupMenu\n    Left = 5\n    Top = 5\n    object Open1: TMenuItem\n"),
              std::string::npos)
        << text;
}

TEST_F(MenuFixture, a_right_click_opens_the_menu_at_the_cursor_and_a_release_on_an_item_chooses_it) {
    OpenAt(form, 50, 60);
    ASSERT_TRUE(form->PopupMenu1->Showing());
    const TPoint at = screen.ScreenPoint(form, 50, 60);
    EXPECT_EQ(Window()->Left(), at.X);
    EXPECT_EQ(Window()->Top(), at.Y);
    screen.ProcessMessages();
    // The last pixel inside the window is at Width - 1: a window at 60 that is 100 wide covers 60
    // to 159. The point is kept as plain numbers because it is read again once the menu has
    // closed.
    const TPoint corner(at.X + Window()->Width() - 1, at.Y + Window()->Height() - 1);
    EXPECT_EQ(screen.Pixel(corner.X, corner.Y), ColorToPixel(clBlack)) << "the raised frame's dark edge";
    EXPECT_EQ(screen.Pixel(at.X + 5, at.Y + Window()->Height() - 8), ColorToPixel(ColorToRGB(clMenu)));

    TPoint open = RowPoint(0);
    screen.MoveTo(open.X, open.Y);
    EXPECT_EQ(Window()->Highlighted(), 0);
    EXPECT_EQ(screen.Pixel(open.X + 20, open.Y), ColorToPixel(ColorToRGB(clHighlight)));
    // This Click takes screen coordinates, which is what RowPoint gives, unlike the one in OpenAt
    // that takes a control and a point on it.
    screen.Click(open.X, open.Y);
    EXPECT_EQ(form->Log, (std::vector<std::string>{"open"}));
    EXPECT_FALSE(form->PopupMenu1->Showing());
    EXPECT_EQ(screen.Pixel(corner.X, corner.Y), ColorToPixel(ColorToRGB(clBtnFace)))
        << "the form shows again where the menu was";
}

TEST_F(MenuFixture, a_press_elsewhere_or_escape_closes_without_choosing) {
    OpenAt(form, 50, 60);
    screen.Click(form, 250, 180);
    EXPECT_FALSE(form->PopupMenu1->Showing());
    OpenAt(form, 50, 60);
    screen.TypeKey(VK_ESCAPE);
    EXPECT_FALSE(form->PopupMenu1->Showing());
    EXPECT_TRUE(form->Log.empty());
}

TEST_F(MenuFixture, disabled_items_and_lines_cannot_be_chosen_and_keys_walk_the_items) {
    OpenAt(form, 50, 60);
    // Both points are worked out before the first click, while the menu is certain to be open.
    TPoint gone = RowPoint(2), line = RowPoint(1);
    screen.Click(gone.X, gone.Y);
    screen.Click(line.X, line.Y);
    EXPECT_TRUE(form->PopupMenu1->Showing());
    EXPECT_TRUE(form->Log.empty());
    screen.TypeKey(VK_DOWN);
    EXPECT_EQ(Window()->Highlighted(), 0);
    screen.TypeKey(VK_DOWN);  // over the line
    // Row 2 is the disabled item. The keys skip the separator but do stop on a disabled item, even
    // though it cannot be chosen.
    EXPECT_EQ(Window()->Highlighted(), 2);
    // This moves from row 2 to row 3, Quit1, which Return then chooses.
    screen.TypeKey(VK_DOWN);
    screen.TypeKey(VK_RETURN);
    EXPECT_EQ(form->Log, (std::vector<std::string>{"quit"}));
    EXPECT_FALSE(form->PopupMenu1->Showing());
}

TEST_F(MenuFixture, a_menu_near_the_screen_corner_opens_toward_the_inside_and_a_freed_item_leaves_it) {
    // The form ends at 640 by 480, exactly in the lower right corner of the screen.
    form->SetBounds(600, 440, 40, 40);
    screen.ProcessMessages();
    // Popup gets a screen point here, 5 pixels short of both edges, so a menu with its top left
    // corner there would run off the screen.
    form->PopupMenu1->Popup(635, 475);
    EXPECT_LE(Window()->Left() + Window()->Width(), 640);
    EXPECT_LE(Window()->Top() + Window()->Height(), 480);
    form->PopupMenu1->CloseMenu();
    delete form->Gone1;
    EXPECT_EQ(form->PopupMenu1->Items()->Count(), 3);
}
