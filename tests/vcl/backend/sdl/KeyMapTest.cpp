/*
 * Checks two separate translations of SDL key codes: to virtual key codes, and to the control
 * characters a few keys type. In both, zero means that the key has no counterpart.
 */
#include "vcl/backend/sdl/KeyMap.h"

#include <gtest/gtest.h>

#include <SDL2/SDL_keyboard.h>

namespace vcl {
namespace {

struct TKeyCase {
    SDL_Keycode Sdl;
    TVirtualKey Expected;
};

TEST(KeyMap, keys_map_to_the_platforms_virtual_key_codes) {
    // Several keys share a code: both Enter keys give VK_RETURN, and a left shift or right control
    // gives the code without a side. SDL names letters by their lower-case character, 'a' being
    // 97, while the virtual key is the upper-case one, 65.
    const TKeyCase cases[] = {
        {SDLK_TAB, VK_TAB},     {SDLK_SPACE, VK_SPACE},       {SDLK_RETURN, VK_RETURN},
        {SDLK_KP_ENTER, VK_RETURN}, {SDLK_ESCAPE, VK_ESCAPE}, {SDLK_BACKSPACE, VK_BACK},
        {SDLK_LEFT, VK_LEFT},   {SDLK_UP, VK_UP},             {SDLK_RIGHT, VK_RIGHT},
        {SDLK_DOWN, VK_DOWN},   {SDLK_PAGEUP, VK_PRIOR},      {SDLK_PAGEDOWN, VK_NEXT},
        {SDLK_HOME, VK_HOME},   {SDLK_END, VK_END},           {SDLK_DELETE, VK_DELETE},
        {SDLK_F1, VK_F1},       {SDLK_F12, VK_F12},           {SDLK_F13, TVirtualKey(VK_F12 + 1)},
        {SDLK_F24, VK_F24},     {SDLK_a, 'A'},                {SDLK_z, 'Z'},
        {SDLK_0, '0'},          {SDLK_9, '9'},                {SDLK_KP_0, VK_NUMPAD0},
        {SDLK_KP_9, TVirtualKey(VK_NUMPAD0 + 9)}, {SDLK_LSHIFT, VK_SHIFT}, {SDLK_RCTRL, VK_CONTROL},
        {SDLK_LALT, VK_MENU},   {SDLK_MINUS, VK_OEM_MINUS},   {SDLK_QUOTE, VK_OEM_7},
    };
    for (const TKeyCase& c : cases)
        EXPECT_EQ(VirtualKeyFromSdl(c.Sdl), c.Expected) << "SDL key code " << c.Sdl;
}

TEST(KeyMap, keys_without_a_virtual_key_code_map_to_zero) {
    EXPECT_EQ(VirtualKeyFromSdl(SDLK_UNKNOWN), 0);
    EXPECT_EQ(VirtualKeyFromSdl(SDLK_AUDIOPLAY), 0);
}

TEST(KeyMap, only_backspace_tab_enter_and_escape_type_a_control_character) {
    EXPECT_EQ(ControlCharFromSdl(SDLK_BACKSPACE), 8);
    EXPECT_EQ(ControlCharFromSdl(SDLK_TAB), 9);
    EXPECT_EQ(ControlCharFromSdl(SDLK_RETURN), 13);
    EXPECT_EQ(ControlCharFromSdl(SDLK_KP_ENTER), 13);
    EXPECT_EQ(ControlCharFromSdl(SDLK_ESCAPE), 27);
    // Space and Delete have the SDL codes 32 and 127, so the zero shows that character-like key
    // codes are not simply passed through.
    for (SDL_Keycode k : {SDLK_a, SDLK_SPACE, SDLK_LEFT, SDLK_F1, SDLK_DELETE})
        EXPECT_EQ(ControlCharFromSdl(k), 0) << "SDL key code " << k;
}

}  // namespace
}  // namespace vcl
