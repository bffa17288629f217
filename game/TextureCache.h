#pragma once

#include "render/Drawer.h"
#include "render/FontAtlas.h"
#include "render/ImageLoader.h"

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
    // The same from the image's pixels decoded elsewhere (on another thread),
    // which are freed when the texture is made already.
    static Drawer::TextureHandle textureFrom(Drawer& drawer, std::string_view imageName,
                                             bool pixelArt, DecodedImage decoded);
    // A pixel-art texture the game makes itself, kept under a name of its
    // own: `make` gives its pixels the first time (an empty image gives 0).
    template <typename Make>
    static Drawer::TextureHandle made(Drawer& drawer, std::string_view name, const Make& make)
    {
        if (const Drawer::TextureHandle* handle = findMade(drawer, name)) return *handle;
        return keepMade(drawer, name, make());
    }
    static Drawer::FontHandle font(Drawer& drawer, std::string_view fileName, float pointSize);
    // The same from the font rendered elsewhere, dropped when it is loaded
    // already.
    static Drawer::FontHandle fontFrom(Drawer& drawer, std::string_view fileName, float pointSize,
                                       FontAtlas rendered);
    // A texture no screen will show again: deleted the next time the cache
    // is asked anything with the drawer that made it (so never through a
    // drawer that has gone), and made anew should it be asked for again.
    static void release(std::string_view imageName, bool pixelArt);

  private:
    static const Drawer::TextureHandle* findMade(Drawer& drawer, std::string_view name);
    static Drawer::TextureHandle keepMade(Drawer& drawer, std::string_view name,
                                          DecodedImage image);
};
