#pragma once

#include "render/Drawer.h"

#include <string_view>

// The textures and fonts of every screen, made from the images carried in
// the program the first time one is asked for and kept for the rest of the
// process, whichever screen asks. Asking again costs a lookup, no allocation.
class TextureCache {
  public:
    // Pixel art is magnified with nearest-pixel sampling (smoothing is
    // switched back on right after); other images are filtered smoothly. A
    // missing image gives whatever the drawer answers for no pixels (0).
    static Drawer::TextureHandle texture(Drawer& drawer, std::string_view imageName, bool pixelArt);
    static Drawer::FontHandle font(Drawer& drawer, std::string_view fileName, float pointSize);
};
