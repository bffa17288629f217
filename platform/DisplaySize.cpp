/*
 * Opens a short-lived display connection of its own, so it needs no window and leaves nothing
 * open.
 */
#include "platform/DisplaySize.h"

#include <X11/Xlib.h>

DisplaySize primaryDisplaySize()
{
    Display* display = XOpenDisplay(nullptr);
    if (!display) return fallbackDisplaySize;
    const int screen = DefaultScreen(display);
    const DisplaySize size{DisplayWidth(display, screen), DisplayHeight(display, screen)};
    XCloseDisplay(display);
    return size;
}
