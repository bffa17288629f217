#include "GlyphPreload.h"

#include "Drawer.h"
#include "EmbeddedAssets.h"
#include "ImageLoader.h"

#include <cstdio>

namespace {
constexpr unsigned glyphImageCount = 43;
}

void GlyphPreload::run(Drawer& drawer)
{
    ImageLoader loader;
    for (unsigned slot = 0; slot < glyphImageCount; ++slot) {
        char name[32];
        std::snprintf(name, sizeof name, "glyphs/glyph%02u.png", slot);
        EmbeddedAsset asset = embeddedAsset(name);
        DecodedImage image = loader.loadFromMemory(asset.data, asset.size);
        // A glyph image must be square; anything else leaves the slot as it was.
        if (image.pixels == nullptr || image.width != image.height) {
            delete[] image.pixels;
            continue;
        }
        drawer.setGlyphTexture(slot, image.pixels, image.width);
    }
}
