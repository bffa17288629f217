#include "platform/DisplayClaim.h"

#include <X11/Xlib.h>

DisplayClaim::~DisplayClaim()
{
    if (display) XCloseDisplay(static_cast<Display*>(display));
}

bool DisplayClaim::claim()
{
    if (display) return true;
    Display* connection = XOpenDisplay(nullptr);
    if (!connection) return true;
    const Atom name = XInternAtom(connection, "_ZARNOVEL_EPISODE_PLAYING", False);
    // Asked and taken with the server held, so of two copies started at once
    // exactly one finds the claim free.
    XGrabServer(connection);
    const bool free = XGetSelectionOwner(connection, name) == None;
    if (free) {
        const Window holder =
            XCreateSimpleWindow(connection, DefaultRootWindow(connection), 0, 0, 1, 1, 0, 0, 0);
        XSetSelectionOwner(connection, name, holder, CurrentTime);
    }
    XUngrabServer(connection);
    XSync(connection, False);
    if (!free) {
        XCloseDisplay(connection);
        return false;
    }
    display = connection;
    return true;
}
