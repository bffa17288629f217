#pragma once

#include <cstdint>

// The 8 x 8 picture that gives drawn lines their soft edges: white, with an
// alpha profile across the columns and the same in every row.
class LineBrush {
  public:
    static constexpr std::uint32_t side = 8;
    // new[]-allocated RGBA, side x side.
    static unsigned char* pixels();
};
