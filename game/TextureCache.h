#pragma once

#include "render/Drawer.h"

#include <string_view>

// The textures and fonts of every screen, made from the images carried in
// the program the first time one is asked for (from the pixels decoded ahead
// when ImagesAhead has them) and kept for the rest of the process, whichever
// screen asks. Asking again costs a lookup, no allocation.
class TextureCache {
  public:
    // Pixel art is magnified with nearest-pixel sampling (smoothing is
    // switched back on right after); other images are filtered smoothly. A
    // missing image gives whatever the drawer answers for no pixels (0).
    static Drawer::TextureHandle texture(Drawer& drawer, std::string_view imageName, bool pixelArt);
    static Drawer::FontHandle font(Drawer& drawer, std::string_view fileName, float pointSize);
    // A texture no screen will show again: deleted the next time the cache
    // is asked anything with the drawer that made it (so never through a
    // drawer that has gone), and made anew should it be asked for again.
    static void release(std::string_view imageName, bool pixelArt);
};
