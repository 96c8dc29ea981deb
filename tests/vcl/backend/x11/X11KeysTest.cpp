/*
 * Checks two table-driven translations of X11 key symbols: one to virtual key codes, one to the
 * control character a key types. In both tables an expected 0 means the key symbol has no such
 * code or character.
 */
#include "vcl/backend/x11/X11Keys.h"

#include <gtest/gtest.h>

#include <X11/keysym.h>

namespace vcl {
namespace {

TEST(X11Keys, key_symbols_map_to_the_platforms_virtual_key_codes_whatever_the_shift) {
    struct TCase { unsigned long Keysym; TVirtualKey Expected; };
    // X reports Shift+Tab as its own symbol, XK_ISO_Left_Tab, so it has to give VK_TAB like XK_Tab
    // does, just as XK_a and XK_A both give 'A'.
    const TCase cases[] = {
        {XK_a, 'A'}, {XK_A, 'A'}, {XK_z, 'Z'}, {XK_0, '0'}, {XK_9, '9'},
        {XK_Tab, VK_TAB}, {XK_ISO_Left_Tab, VK_TAB}, {XK_Return, VK_RETURN}, {XK_KP_Enter, VK_RETURN},
        {XK_Escape, VK_ESCAPE}, {XK_BackSpace, VK_BACK}, {XK_space, VK_SPACE}, {XK_Delete, VK_DELETE},
        {XK_Left, VK_LEFT}, {XK_KP_Up, VK_UP}, {XK_Prior, VK_PRIOR}, {XK_Next, VK_NEXT},
        {XK_F1, VK_F1}, {XK_F12, VK_F12}, {XK_F24, VK_F24}, {XK_KP_0, VK_NUMPAD0}, {XK_KP_7, VK_NUMPAD0 + 7},
        {XK_Shift_R, VK_SHIFT}, {XK_Control_L, VK_CONTROL}, {XK_Alt_L, VK_MENU},
        {XK_semicolon, VK_OEM_1}, {XK_apostrophe, VK_OEM_7},
        {XK_adiaeresis, 0}, {XK_VoidSymbol, 0},
    };
    for (const TCase& c : cases) EXPECT_EQ(VirtualKeyFromKeysym(c.Keysym), c.Expected) << "keysym " << std::hex << c.Keysym;
}

TEST(X11Keys, only_backspace_tab_enter_and_escape_type_a_control_character) {
    struct TCase { unsigned long Keysym; unsigned char Expected; };
    // Delete expects 0 although ASCII has a DEL character.
    const TCase cases[] = {{XK_BackSpace, 8}, {XK_Tab, 9}, {XK_ISO_Left_Tab, 9}, {XK_Return, 13}, {XK_KP_Enter, 13},
                           {XK_Escape, 27}, {XK_Delete, 0}, {XK_a, 0}, {XK_space, 0}};
    for (const TCase& c : cases) EXPECT_EQ(ControlCharFromKeysym(c.Keysym), c.Expected) << "keysym " << std::hex << c.Keysym;
}

}  // namespace
}  // namespace vcl
