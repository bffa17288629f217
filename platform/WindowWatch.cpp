/*
 * Asks the X server about the window ids that start() stored; with a null display, as when SDL
 * does not run on X11, both checks answer true.
 */
#include "platform/WindowWatch.h"

#include <SDL.h>
#include <SDL_syswm.h>

void WindowWatch::start()
{
    SDL_SysWMinfo info;
    // SDL fills the record only when its version is set beforehand.
    SDL_VERSION(&info.version);
    if (SDL_GetWMInfo(&info) <= 0 || info.subsystem != SDL_SYSWM_X11) return;
    display = info.info.x11.display;
    window = info.info.x11.wmwindow;
    drawnWindow = info.info.x11.window;
}

bool WindowWatch::atScreenOrigin() const
{
    if (!display || drawnWindow == 0) return true;
    auto* x = static_cast<Display*>(display);
    int left = 0;
    int top = 0;
    Window child = 0;
    // Waits until the server has processed the requests sent so far, so the position reflects
    // them.
    XSync(x, False);
    // Maps the window's own corner to root coordinates: a window 24 pixels down gives top = 24,
    // hence false.
    if (!XTranslateCoordinates(x, drawnWindow, DefaultRootWindow(x), 0, 0, &left, &top, &child))
        return true;
    return left == 0 && top == 0;
}

bool WindowWatch::windowExists() const
{
    if (!display || window == 0) return true; // nothing to watch
    XWindowAttributes attributes;
    // A vanished window fails with BadWindow, which the display error
    // handler takes quietly.
    return XGetWindowAttributes(static_cast<Display*>(display), window, &attributes) != 0;
}
