#pragma once

#include <cstdint>

// One OpenGL texture as the drawer knows it. width and height are the image's
// own size; maxS and maxT are the part of the (possibly widened) texture that
// the image covers.
struct TextureRecord {
    std::uint32_t name = 0;
    std::uint16_t width = 0;
    std::uint16_t height = 0;
    float maxS = 1.0f;
    float maxT = 1.0f;
};
