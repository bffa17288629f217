#pragma once

#include <cstddef>
#include <cstdint>

class Drawer;
class ImageLoader;

// Puts the 43 built-in glyph images (A-Z, 0-9, . , + - ! ? :) into the
// drawer's glyph slots 0 to 42. Runs once, before the first frame.
class GlyphPreload {
  public:
    static void run(Drawer& drawer);
    // One slot from an encoded image; an image that does not decode or is
    // not square leaves the slot as it was.
    static void loadSlot(Drawer& drawer, ImageLoader& loader, std::uint32_t slot,
                         const unsigned char* data, std::size_t length);
};
