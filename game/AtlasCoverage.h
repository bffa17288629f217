#pragma once

#include <cstdint>

// Which parts of the tile pictures are see-through, read from the images
// carried in the program, so the tile map can leave out what no pixel shows.
class AtlasCoverage {
  public:
    enum Kind : std::uint8_t { Transparent, Opaque, Mixed };

    // The texels [x0, x1) x [y0, y1) of an RGBA image `width` texels wide:
    // all alpha 0, all alpha 255, or anything else.
    static Kind of(const unsigned char* rgba, std::uint32_t width, std::uint32_t x0,
                   std::uint32_t y0, std::uint32_t x1, std::uint32_t y1);

    // The atlas cell (an eighth of the atlas each way) whose top-left corner
    // is (u, v); Mixed when the atlas is missing.
    static Kind atlasCell(float u, float v);
    // Whether the outline picture is a frame two texels wide round a fully
    // transparent inside, so that it can be drawn side by side.
    static bool outlineIsFrame();
    // The outline picture's side in texels.
    static constexpr std::uint32_t outlineSide = 36;
    static constexpr std::uint32_t outlineFrame = 2;
};
