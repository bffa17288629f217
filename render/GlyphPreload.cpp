#include "render/GlyphPreload.h"

#include "assets/EmbeddedAssets.h"
#include "render/Drawer.h"
#include "render/GlyphSlots.h"
#include "render/ImageLoader.h"

#include <cstdio>

void GlyphPreload::run(Drawer& drawer)
{
    ImageLoader loader;
    for (std::uint32_t slot = 0; slot < GlyphSlots::withImages; ++slot) {
        char name[32];
        std::snprintf(name, sizeof name, "glyphs/glyph%02u.png", unsigned(slot));
        const EmbeddedAsset asset = embeddedAsset(name);
        loadSlot(drawer, loader, slot, asset.data, asset.size);
    }
}

void GlyphPreload::loadSlot(Drawer& drawer, ImageLoader& loader, std::uint32_t slot,
                            const unsigned char* data, std::size_t length)
{
    const DecodedImage image = loader.loadFromMemory(data, length);
    if (image.pixels == nullptr || image.width != image.height) {
        delete[] image.pixels;
        return;
    }
    drawer.setGlyphTexture(slot, image.pixels, image.width);
}
