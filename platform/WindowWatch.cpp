#include "platform/WindowWatch.h"

#include <SDL.h>
#include <SDL_syswm.h>

void WindowWatch::start()
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWMInfo(&info) <= 0 || info.subsystem != SDL_SYSWM_X11) return;
    display = info.info.x11.display;
    window = info.info.x11.wmwindow;
}

bool WindowWatch::windowExists() const
{
    if (!display || window == 0) return true; // nothing to watch
    XWindowAttributes attributes;
    // A vanished window fails with BadWindow, which the display error
    // handler takes quietly.
    return XGetWindowAttributes(static_cast<Display*>(display), window, &attributes) != 0;
}
