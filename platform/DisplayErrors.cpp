/*
 * Replaces Xlib's two error handlers. Protocol errors return to the program, with a lost window
 * noted in a flag that the main loop can ask for; a broken connection ends the process on the
 * spot.
 */
#include "platform/DisplayErrors.h"

#include "platform/LineWriter.h"

#include <X11/Xlib.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <iostream>

namespace {

std::atomic<bool> windowLost{false};

int onProtocolError(Display*, XErrorEvent* error)
{
    if (error->error_code == BadWindow || error->error_code == BadDrawable) {
        // The exchange lets only the first such error print.
        if (!windowLost.exchange(true)) std::cout << "The game window was closed.\n";
        return 0;
    }
    if (!windowLost) {
        std::cout << "X error " << static_cast<int>(error->error_code) << " on request "
                  << static_cast<int>(error->request_code) << '\n';
    }
    return 0;
}

int onConnectionLost(Display*)
{
    std::cout << "Lost the connection to the display." << std::endl;
    // _Exit flushes no streams, so pending output must be written out first.
    LineWriter::drainStandardOutput();
    std::fflush(nullptr);
    std::_Exit(0);
}

} // namespace

void installDisplayErrorHandlers()
{
    XSetErrorHandler(onProtocolError);
    XSetIOErrorHandler(onConnectionLost);
}

bool displayWindowLost()
{
    return windowLost;
}
