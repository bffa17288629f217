#pragma once

#include <cstdint>

// One OpenGL texture as the drawer knows it: `object` is its number in the
// drawer's list of OpenGL objects, which gives its name under the current
// context. width and height are the image's own size; maxS and maxT are the
// part of the (possibly widened) texture that the image covers.
struct TextureRecord {
    std::uint32_t object = 0;
    std::uint16_t width = 0;
    std::uint16_t height = 0;
    float maxS = 1.0f;
    float maxT = 1.0f;
};
