/*
 * Settles SDL's video driver through environment variables, so it has to run before SDL's video
 * part starts and reads them.
 */
#include "app/VideoDriver.h"

#include "platform/Environment.h"

void VideoDriver::choose(std::ostream& out)
{
    if (environmentValue("SDL_VIDEODRIVER") == "wayland" && !environmentValue("DISPLAY").empty()) {
        out << "SDL_VIDEODRIVER=wayland: the game draws through GLX, so it uses x11 (XWayland) "
               "instead."
            << std::endl;
        setEnvironment("SDL_VIDEODRIVER", "x11");
    }
    // Does not override x11 set above, nor another driver the player chose.
    setEnvironmentDefault("SDL_VIDEODRIVER", "x11");
    setEnvironmentDefault("SDL_VIDEO_X11_NODIRECTCOLOR", "1");
}
