#include "platform/ServerKeys.h"

#include <SDL.h>
#include <X11/keysym.h>

#include <gtest/gtest.h>

namespace {

// The server's key symbols become the window layer's, as its key events name
// them, so that a key held at the state is found down at the server.
TEST(ServerKeys, KeySymbolsBecomeTheWindowLayers)
{
    struct Case {
        unsigned long x;
        int key;
    };
    const Case cases[] = {
        {XK_a, SDLK_a},
        {XK_z, SDLK_z},
        {XK_space, SDLK_SPACE},
        {XK_0, SDLK_0},
        {XK_minus, SDLK_MINUS},
        {XK_adiaeresis, 228},
        {XK_Return, SDLK_RETURN},
        {XK_Escape, SDLK_ESCAPE},
        {XK_Left, SDLK_LEFT},
        {XK_Up, SDLK_UP},
        {XK_Right, SDLK_RIGHT},
        {XK_Down, SDLK_DOWN},
        {XK_Alt_L, SDLK_LALT},
        {XK_Alt_R, SDLK_RALT},
        {XK_Shift_L, SDLK_LSHIFT},
        {XK_Control_R, SDLK_RCTRL},
        {XK_F1, SDLK_F1},
        {XK_F11, SDLK_F11},
        {XK_F15, SDLK_F15},
        {XK_KP_0, SDLK_KP0},
        {XK_KP_9, SDLK_KP9},
        // The key pad without Num Lock names the same keys.
        {XK_KP_End, SDLK_KP1},
        {XK_KP_Insert, SDLK_KP0},
        {XK_KP_Enter, SDLK_KP_ENTER},
        // None.
        {0, 0},
        {XK_F16, 0},
        {0x1f, 0},
        {XK_Hangul, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ServerKeys::keyFor(c.x), c.key) << "X key symbol " << std::hex << c.x;
}

} // namespace
