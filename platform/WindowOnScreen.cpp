/*
 * Asks the X server for the sizes of the screen and the window and for the window's position,
 * clamps that position to the screen and moves the window only if this changed it; a failed query
 * means no move.
 */
#include "platform/WindowOnScreen.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include <algorithm>

namespace {
// Where a span of `size` starting at `start` goes to lie within 0 .. `room`;
// one larger than the room starts at 0.
int within(int start, int size, int room)
{
    // A window 800 wide at 400 on a screen 1024 wide goes to 224, the smaller of 400 and 1024 -
    // 800.
    return std::max(0, std::min(start, room - size));
}
} // namespace

bool WindowOnScreen::keep()
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWMInfo(&info) <= 0 || info.subsystem != SDL_SYSWM_X11) return false;
    Display* display = info.info.x11.display;
    // The compatibility layer names only the one window it has.
    const Window window = info.info.x11.wmwindow ? info.info.x11.wmwindow : info.info.x11.window;
    if (!display || window == 0) return false;
    // SDL's event thread may use the same connection, so the Xlib calls stay between this lock and
    // the unlock below; a return in between would leave it locked.
    if (info.info.x11.lock_func) info.info.x11.lock_func();
    Window root = 0;
    int ignored = 0;
    unsigned int screenWidth = 0;
    unsigned int screenHeight = 0;
    unsigned int width = 0;
    unsigned int height = 0;
    unsigned int border = 0;
    unsigned int depth = 0;
    int left = 0;
    int top = 0;
    Window child = 0;
    bool moved = false;
    if (XGetGeometry(display, DefaultRootWindow(display), &root, &ignored, &ignored, &screenWidth,
                     &screenHeight, &border, &depth) &&
        XGetGeometry(display, window, &root, &ignored, &ignored, &width, &height, &border,
                     &depth) &&
        XTranslateCoordinates(display, window, root, 0, 0, &left, &top, &child)) {
        const int x = within(left, int(width), int(screenWidth));
        const int y = within(top, int(height), int(screenHeight));
        if (x != left || y != top) {
            XMoveWindow(display, window, x, y);
            XSync(display, False);
            moved = true;
        }
    }
    if (info.info.x11.unlock_func) info.info.x11.unlock_func();
    return moved;
}
