#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class Drawer;
class ImageLoader;
struct DecodedImage;

// Puts the 43 built-in glyph images (A-Z, 0-9, . , + - ! ? :) into the
// drawer's glyph slots 0 to 42. Runs once, before the first frame; images
// decoded ahead (ImagesAhead) are taken instead of decoded again.
class GlyphPreload {
  public:
    static void run(Drawer& drawer);
    // The embedded names of the images, slot by slot.
    static std::vector<std::string> imageNames();
    // One slot from an encoded image; an image that does not decode or is
    // not square leaves the slot as it was.
    static void loadSlot(Drawer& drawer, ImageLoader& loader, std::uint32_t slot,
                         const unsigned char* data, std::size_t length);

  private:
    static void place(Drawer& drawer, std::uint32_t slot, const DecodedImage& image);
};
