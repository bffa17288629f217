#pragma once

#include "render/GlyphSlots.h"
#include "render/ImageLoader.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <future>

class Drawer;

// Puts the 43 built-in glyph images (A-Z, 0-9, . , + - ! ? :) into the
// drawer's glyph slots 0 to 42. Runs once, before the first frame.
class GlyphPreload {
  public:
    // The images slot by slot, decoded elsewhere (on another thread).
    using Images = std::array<std::future<DecodedImage>, GlyphSlots::withImages>;

    // Decodes the images here.
    static void run(Drawer& drawer);
    // Takes every image, waiting for those still being decoded (one taken
    // already is decoded here).
    static void run(Drawer& drawer, Images& decoded);
    // The embedded image of a slot, decoded.
    static DecodedImage decode(std::uint32_t slot);
    // One slot from an encoded image; an image that does not decode or is
    // not square leaves the slot as it was.
    static void loadSlot(Drawer& drawer, ImageLoader& loader, std::uint32_t slot,
                         const unsigned char* data, std::size_t length);

  private:
    static void place(Drawer& drawer, std::uint32_t slot, const DecodedImage& image);
};
