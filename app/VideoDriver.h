#pragma once

#include <ostream>

// The window layer's video driver, chosen before the layer starts. Only X11
// carries the game's GLX context (GLEW finds its functions through GLX):
// without a display a machine would otherwise fall back to a text-mode
// driver, and the compatibility layer's Wayland driver draws without them.
class VideoDriver {
  public:
    // X11 unless the player chose another; Wayland where an X server
    // (XWayland) is there too, with a line that says why. Visuals of the
    // TrueColor kind, which every window manager draws frames for (the
    // layers' default asks for DirectColor, for gamma ramps the game never
    // sets).
    static void choose(std::ostream& out);
};
