#pragma once

#include <cstdint>

// The part of an RGBA image that can change a pixel when drawn with alpha or
// additive blending: the smallest rectangle holding every texel whose alpha
// is not 0, widened by one texel on each side for linear filtering (which
// reads the neighbours), clipped to the image. Outside it a draw adds nothing.
struct ContentBox {
    std::uint32_t x0 = 0; // first column, in texels
    std::uint32_t y0 = 0;
    std::uint32_t x1 = 0; // one past the last column
    std::uint32_t y1 = 0;

    bool empty() const { return x1 <= x0 || y1 <= y0; }
    bool covers(std::uint32_t width, std::uint32_t height) const
    {
        return x0 == 0 && y0 == 0 && x1 == width && y1 == height;
    }

    static ContentBox of(const unsigned char* rgba, std::uint32_t width, std::uint32_t height,
                         bool linearFilter);
};
