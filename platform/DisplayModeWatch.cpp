/*
 * Watches the root window's size from a second X connection and sends the drawn window an expose
 * when it differs from the last one seen. start() records the current size before its thread
 * enters watch(), which sleeps in poll until the server or the wake pipe has something; stop()
 * writes to that pipe and joins. The sending mutex guards the window id, which the caller's side
 * sets and tell() reads on the thread.
 */
#include "platform/DisplayModeWatch.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <poll.h>
#include <unistd.h>

namespace {
// The window the window layer draws into, or 0.
unsigned long drawnWindow()
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWMInfo(&info) <= 0 || info.subsystem != SDL_SYSWM_X11) return 0;
    return info.info.x11.window;
}
} // namespace

DisplayModeWatch::~DisplayModeWatch()
{
    stop();
}

void DisplayModeWatch::start()
{
    // A non-null display marks a running watch, so it is set only once the pipe exists too.
    if (display) return;
    auto* x = XOpenDisplay(nullptr);
    if (!x) return;
    if (pipe(wake) != 0) {
        XCloseDisplay(x);
        return;
    }
    display = x;
    root = DefaultRootWindow(x);
    width = DisplayWidth(x, DefaultScreen(x));
    height = DisplayHeight(x, DefaultScreen(x));
    XSelectInput(x, root, StructureNotifyMask);
    XFlush(x);
    windowChanged();
    thread = std::thread([this] { watch(); });
}

void DisplayModeWatch::stop()
{
    if (!display) return;
    const char byte = 0;
    if (write(wake[1], &byte, 1) != 1) {
        // A pipe of its own with room for a byte: cannot fail.
    }
    // The thread uses the connection and the pipe until it returns, so both are closed only after
    // the join.
    thread.join();
    XCloseDisplay(static_cast<Display*>(display));
    display = nullptr;
    close(wake[0]);
    close(wake[1]);
}

void DisplayModeWatch::windowChanging()
{
    // Waits out a tell() under way, so no expose is still on its way to the old window afterwards.
    const std::lock_guard<std::mutex> lock(sending);
    window = 0;
}

void DisplayModeWatch::windowChanged()
{
    const unsigned long now = drawnWindow();
    const std::lock_guard<std::mutex> lock(sending);
    window = now;
}

// On the watch's thread, which alone uses its connection once started.
void DisplayModeWatch::watch()
{
    auto* x = static_cast<Display*>(display);
    for (;;) {
        bool changed = false;
        // Xlib may already have read events off the socket, where poll would not see them, so its
        // queue is emptied before sleeping. Several changes in one batch give one expose with the
        // last size.
        while (XPending(x) > 0) {
            XEvent event;
            XNextEvent(x, &event);
            if (event.type != ConfigureNotify || event.xconfigure.window != root) continue;
            if (event.xconfigure.width == width && event.xconfigure.height == height) continue;
            width = event.xconfigure.width;
            height = event.xconfigure.height;
            changed = true;
        }
        if (changed) tell();
        pollfd waits[2] = {{ConnectionNumber(x), POLLIN, 0}, {wake[0], POLLIN, 0}};
        if (poll(waits, 2, -1) < 0) continue;
        if ((waits[1].revents & POLLIN) != 0) return;
    }
}

void DisplayModeWatch::tell()
{
    const std::lock_guard<std::mutex> lock(sending);
    if (window == 0) return;
    auto* x = static_cast<Display*>(display);
    XEvent expose{};
    expose.xexpose.type = Expose;
    expose.xexpose.window = window;
    expose.xexpose.width = width;
    expose.xexpose.height = height;
    XSendEvent(x, window, False, ExposureMask, &expose);
    // Delivered before the window may change.
    XSync(x, False);
}
