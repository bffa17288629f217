#include "render/GlyphPreload.h"

#include "assets/EmbeddedAssets.h"
#include "render/Drawer.h"
#include "render/GlyphSlots.h"
#include "render/ImageLoader.h"
#include "render/ImagesAhead.h"

#include <cstdio>

std::vector<std::string> GlyphPreload::imageNames()
{
    std::vector<std::string> names;
    for (std::uint32_t slot = 0; slot < GlyphSlots::withImages; ++slot) {
        char name[32];
        std::snprintf(name, sizeof name, "glyphs/glyph%02u.png", unsigned(slot));
        names.emplace_back(name);
    }
    return names;
}

void GlyphPreload::run(Drawer& drawer)
{
    ImageLoader loader;
    const std::vector<std::string> names = imageNames();
    for (std::uint32_t slot = 0; slot < names.size(); ++slot) {
        if (const std::optional<DecodedImage> ahead = ImagesAhead::take(names[slot])) {
            place(drawer, slot, *ahead);
            continue;
        }
        const EmbeddedAsset asset = embeddedAsset(names[slot]);
        loadSlot(drawer, loader, slot, asset.data, asset.size);
    }
}

void GlyphPreload::loadSlot(Drawer& drawer, ImageLoader& loader, std::uint32_t slot,
                            const unsigned char* data, std::size_t length)
{
    place(drawer, slot, loader.loadFromMemory(data, length));
}

void GlyphPreload::place(Drawer& drawer, std::uint32_t slot, const DecodedImage& image)
{
    if (image.pixels == nullptr || image.width != image.height) {
        delete[] image.pixels;
        return;
    }
    drawer.setGlyphTexture(slot, image.pixels, image.width);
}
