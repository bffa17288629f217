#pragma once

#include "render/GlyphInfo.h"

#include <cstdint>
#include <vector>

// Where the characters of a font go in its square atlas. Pure arithmetic over
// the glyph metrics, so it can be checked without a font library.
class FontAtlasLayout {
  public:
    struct Metrics {
        int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
        int imageWidth = 0; // size of the rendered glyph image; 0 when none came back
        int imageHeight = 0;
    };
    struct Placement {
        GlyphInfo info;
        int pasteX = 0; // atlas pixel of the rendered image's top-left corner
        int pasteY = 0;
    };

    // metrics: one per character of FontCharacterSet, in set order.
    FontAtlasLayout(const std::vector<Metrics>& metrics, int lineSkip, int fontHeight);

    float lineHeight() const { return height; }
    // A power of two large enough for every placed image and every cell.
    std::int32_t side() const { return atlasSide; }
    const std::vector<Placement>& placements() const { return placed; }

    // Copies an image (RGBA rows `pitch` bytes apart) into an atlas of
    // side x side RGBA pixels; whatever would fall outside is left out.
    static void paste(unsigned char* atlas, std::int32_t side, const unsigned char* image,
                      int pitch, int width, int height, int x, int y);

  private:
    float height = 0.0f;
    std::int32_t atlasSide = 1;
    std::vector<Placement> placed;
};
