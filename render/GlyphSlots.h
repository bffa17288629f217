#pragma once

#include <cstdint>

// Which built-in glyph image draws a character: A-Z (and a-z) 0-25, 0-9
// 26-35, then . , + - ! ? : and _ as 36-43.
class GlyphSlots {
  public:
    static constexpr std::uint32_t count = 44;
    static constexpr std::uint32_t withImages = 43; // slot 43 stays a plain square
    static constexpr int none = -1;
    static int slotOf(unsigned char character);
};
