/*
 * Brings glyph images from embedded or supplied bytes, or from finished futures, to the drawer;
 * every route ends in place, which alone decides whether an image is used.
 */
#include "render/GlyphPreload.h"

#include "assets/EmbeddedAssets.h"
#include "render/Drawer.h"

#include <cstdio>
#include <string>

namespace {
std::string imageName(std::uint32_t slot)
{
    char name[32];
    // Slot 7 gives "glyphs/glyph07.png"; the buffer has room even for a ten-digit slot.
    std::snprintf(name, sizeof name, "glyphs/glyph%02u.png", unsigned(slot));
    return name;
}
} // namespace

DecodedImage GlyphPreload::decode(std::uint32_t slot)
{
    const EmbeddedAsset asset = embeddedAsset(imageName(slot));
    return ImageLoader().loadFromMemory(asset.data, asset.size);
}

void GlyphPreload::run(Drawer& drawer)
{
    for (std::uint32_t slot = 0; slot < GlyphSlots::withImages; ++slot)
        place(drawer, slot, decode(slot));
}

void GlyphPreload::run(Drawer& drawer, Images& decoded)
{
    // A future stops being valid once get has been called, which is why a second run with the same
    // array decodes again.
    for (std::uint32_t slot = 0; slot < decoded.size(); ++slot)
        place(drawer, slot, decoded[slot].valid() ? decoded[slot].get() : decode(slot));
}

void GlyphPreload::loadSlot(Drawer& drawer, ImageLoader& loader, std::uint32_t slot,
                            const unsigned char* data, std::size_t length)
{
    place(drawer, slot, loader.loadFromMemory(data, length));
}

void GlyphPreload::place(Drawer& drawer, std::uint32_t slot, const DecodedImage& image)
{
    if (image.pixels == nullptr || image.width != image.height) {
        // A rejected image is freed here, since its pixels go no further than this method.
        delete[] image.pixels;
        return;
    }
    drawer.setGlyphTexture(slot, image.pixels, image.width);
}
