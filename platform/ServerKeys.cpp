/*
 * Reads the X server's bitmap of pressed keys and turns it into a list of SDL key symbols. down()
 * opens a connection for the one query, takes each pressed keycode's first-level symbol and passes
 * it to keyFor(), which tries the contiguous ranges before the table. Nothing is kept between
 * calls.
 */
#include "platform/ServerKeys.h"

#include <SDL.h>
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <algorithm>
#include <utility>

namespace {
// The other keys of the function page (0xff..) by their X names; the window
// layer reads the key pad without Num Lock as with it.
constexpr std::pair<unsigned long, int> functionKeys[] = {
    {XK_BackSpace, SDLK_BACKSPACE},
    {XK_Tab, SDLK_TAB},
    {XK_Clear, SDLK_CLEAR},
    {XK_Return, SDLK_RETURN},
    {XK_Pause, SDLK_PAUSE},
    {XK_Scroll_Lock, SDLK_SCROLLOCK},
    {XK_Sys_Req, SDLK_SYSREQ},
    {XK_Escape, SDLK_ESCAPE},
    {XK_Delete, SDLK_DELETE},
    {XK_Home, SDLK_HOME},
    {XK_Left, SDLK_LEFT},
    {XK_Up, SDLK_UP},
    {XK_Right, SDLK_RIGHT},
    {XK_Down, SDLK_DOWN},
    {XK_Prior, SDLK_PAGEUP},
    {XK_Next, SDLK_PAGEDOWN},
    {XK_End, SDLK_END},
    {XK_Print, SDLK_PRINT},
    {XK_Insert, SDLK_INSERT},
    {XK_Undo, SDLK_UNDO},
    {XK_Menu, SDLK_MENU},
    {XK_Help, SDLK_HELP},
    {XK_Break, SDLK_BREAK},
    {XK_Mode_switch, SDLK_MODE},
    {XK_Num_Lock, SDLK_NUMLOCK},
    {XK_KP_Enter, SDLK_KP_ENTER},
    {XK_KP_Home, SDLK_KP7},
    {XK_KP_Left, SDLK_KP4},
    {XK_KP_Up, SDLK_KP8},
    {XK_KP_Right, SDLK_KP6},
    {XK_KP_Down, SDLK_KP2},
    {XK_KP_Prior, SDLK_KP9},
    {XK_KP_Next, SDLK_KP3},
    {XK_KP_End, SDLK_KP1},
    {XK_KP_Begin, SDLK_KP5},
    {XK_KP_Insert, SDLK_KP0},
    {XK_KP_Delete, SDLK_KP_PERIOD},
    {XK_KP_Equal, SDLK_KP_EQUALS},
    {XK_KP_Multiply, SDLK_KP_MULTIPLY},
    {XK_KP_Add, SDLK_KP_PLUS},
    {XK_KP_Subtract, SDLK_KP_MINUS},
    {XK_KP_Decimal, SDLK_KP_PERIOD},
    {XK_KP_Divide, SDLK_KP_DIVIDE},
    {XK_Shift_L, SDLK_LSHIFT},
    {XK_Shift_R, SDLK_RSHIFT},
    {XK_Control_L, SDLK_LCTRL},
    {XK_Control_R, SDLK_RCTRL},
    {XK_Caps_Lock, SDLK_CAPSLOCK},
    {XK_Meta_L, SDLK_LMETA},
    {XK_Meta_R, SDLK_RMETA},
    {XK_Alt_L, SDLK_LALT},
    {XK_Alt_R, SDLK_RALT},
    {XK_Super_L, SDLK_LSUPER},
    {XK_Super_R, SDLK_RSUPER},
    {XK_ISO_Level3_Shift, SDLK_MODE},
};
} // namespace

int ServerKeys::keyFor(unsigned long keySymbol)
{
    // Latin-1: the window layer's symbols are the characters themselves.
    if (keySymbol >= 0x20 && keySymbol <= 0xff) return static_cast<int>(keySymbol);
    // Digits are consecutive on both sides, so the offset carries over: XK_KP_7 gives SDLK_KP0 +
    // 7, the same key that XK_KP_Home gives through the table.
    if (keySymbol >= XK_KP_0 && keySymbol <= XK_KP_9)
        return SDLK_KP0 + static_cast<int>(keySymbol - XK_KP_0);
    // XK_F3 is 2 above XK_F1 and gives SDLK_F1 + 2. Symbols past XK_F15 fall through to the table
    // and end as 0.
    if (keySymbol >= XK_F1 && keySymbol <= XK_F15)
        return SDLK_F1 + static_cast<int>(keySymbol - XK_F1);
    for (const auto& [x, key] : functionKeys)
        if (x == keySymbol) return key;
    return 0;
}

std::optional<std::vector<int>> ServerKeys::down()
{
    Display* display = XOpenDisplay(nullptr);
    if (!display) return std::nullopt;
    char bits[32];
    XQueryKeymap(display, bits);
    std::vector<int> keys;
    // X keycodes start at 8 and fit a byte. Each has one bit, lowest first: code 38 is bit 6 of
    // byte 4.
    for (int code = 8; code < 256; ++code) {
        if ((bits[code / 8] & (1 << (code % 8))) == 0) continue;
        // Group 0, level 0 ignores held modifiers, so the A key gives 'a' even while Shift is
        // down.
        const KeySym symbol = XkbKeycodeToKeysym(display, static_cast<KeyCode>(code), 0, 0);
        const int key = keyFor(symbol);
        // Different symbols can share one SDL key, as XK_Mode_switch and XK_ISO_Level3_Shift both
        // give SDLK_MODE, hence the search before adding.
        if (key != 0 && std::find(keys.begin(), keys.end(), key) == keys.end()) keys.push_back(key);
    }
    XCloseDisplay(display);
    // An empty list means no key with an SDL symbol is down, unlike nullopt, which means there was
    // no connection.
    return keys;
}
