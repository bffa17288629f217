#include "platform/WindowPlace.h"

#include <SDL.h>
#include <SDL_syswm.h>

namespace {
struct TopLevel {
    Display* display = nullptr;
    Window window = 0;
};

TopLevel topLevel()
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWMInfo(&info) <= 0 || info.subsystem != SDL_SYSWM_X11) return {};
    // The compatibility layer has one window and names it only as such.
    const Window window = info.info.x11.wmwindow ? info.info.x11.wmwindow : info.info.x11.window;
    return {info.info.x11.display, window};
}

// The window's top-left corner on the screen, and that of the manager's
// frame around it (the same corner where nothing frames it).
struct Corners {
    int windowX = 0;
    int windowY = 0;
    int frameX = 0;
    int frameY = 0;
};

bool readCorners(const TopLevel& top, Corners& corners)
{
    const Window root = DefaultRootWindow(top.display);
    Window child = 0;
    if (!XTranslateCoordinates(top.display, top.window, root, 0, 0, &corners.windowX,
                               &corners.windowY, &child))
        return false;
    Window frame = top.window;
    for (;;) {
        Window rootReturn = 0;
        Window parent = 0;
        Window* children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(top.display, frame, &rootReturn, &parent, &children, &count)) return false;
        if (children) XFree(children);
        if (parent == 0 || parent == root) break;
        frame = parent;
    }
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(top.display, frame, &attributes)) return false;
    corners.frameX = attributes.x;
    corners.frameY = attributes.y;
    return true;
}
} // namespace

void WindowPlace::remember()
{
    const TopLevel top = topLevel();
    Corners corners;
    known = top.display && top.window && readCorners(top, corners);
    x = corners.windowX;
    y = corners.windowY;
}

bool WindowPlace::restore()
{
    if (!known) return true;
    known = false;
    const TopLevel top = topLevel();
    if (!top.display || !top.window) return true;
    // A move asks for the frame's corner (the managers' usual reading), so
    // the first asks for the frame where it puts the window back; should the
    // manager read it otherwise, the second makes up the difference.
    constexpr Uint32 patience = 600; // ms
    constexpr int steadyReads = 3;   // 20 ms apart: the manager is done
    const Uint32 start = SDL_GetTicks();
    Corners last;
    int steady = -1;
    int moves = 0;
    int askedX = 0;
    int askedY = 0;
    while (SDL_GetTicks() - start < patience) {
        XSync(top.display, False);
        Corners now;
        if (!readCorners(top, now)) return true;
        const bool same = steady >= 0 && now.windowX == last.windowX && now.windowY == last.windowY;
        steady = same ? steady + 1 : 0;
        last = now;
        if (steady >= steadyReads) {
            if (now.windowX == x && now.windowY == y) return true;
            if (moves == 2) return false;
            if (moves == 0) {
                askedX = x - (now.windowX - now.frameX);
                askedY = y - (now.windowY - now.frameY);
            } else {
                askedX += x - now.windowX;
                askedY += y - now.windowY;
            }
            XMoveWindow(top.display, top.window, askedX, askedY);
            ++moves;
            steady = 0;
        }
        SDL_Delay(20);
    }
    return false;
}
