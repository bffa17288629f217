#pragma once

#include <cstdint>

// Widening of images to power-of-two textures, as old OpenGL drivers need.
class TextureWidening {
  public:
    struct Result {
        unsigned char* pixels = nullptr; // new[]; the caller's array when not widened
        std::uint32_t width = 0;         // texture size actually uploaded
        std::uint32_t height = 0;
        float maxS = 1.0f; // fraction of the texture the image covers
        float maxT = 1.0f;
    };
    struct GlyphResult {
        unsigned char* pixels = nullptr;
        std::uint32_t side = 0;
        std::int32_t pad = 0; // widened side minus the given side; 0 when unchanged
    };

    static bool isPowerOfTwo(std::uint32_t value);
    // Smallest power of two not below value; 1 for 0 and 1.
    static std::uint32_t nextPowerOfTwo(std::uint32_t value);

    // Takes over `pixels` (RGBA, width x height). A widened image sits at the
    // top-left with its last column and last row repeated outwards, so linear
    // filtering at the image's edges does not bleed in black.
    static Result widen(unsigned char* pixels, std::uint32_t width, std::uint32_t height);

    // Takes over `pixels` (RGBA, side x side). A widened glyph keeps its rows'
    // last byte to the right and stays zero below.
    static GlyphResult widenGlyph(unsigned char* pixels, std::uint32_t side);
};
