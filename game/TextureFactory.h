#pragma once

#include "render/Drawer.h"

#include <string>

class OpenGLDrawer;

// Turns images compiled into the program into textures.
class TextureFactory {
  public:
    // Pixel art is magnified with nearest-pixel sampling; smoothing is
    // switched back on right after. A missing image gives handle 0 (or
    // whatever the drawer answers for no pixels).
    static Drawer::TextureHandle fromEmbedded(Drawer& drawer, const std::string& name,
                                              bool pixelArt);
    // The drawer as the OpenGL implementation, or null for any other drawer
    // (the recording drawer of the tests).
    static OpenGLDrawer* openGL(Drawer& drawer);
};
