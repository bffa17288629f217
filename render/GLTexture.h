#pragma once

#include <cstdint>

// Uploads of RGBA pixels into new OpenGL texture objects.
class GLTexture {
  public:
    enum class Filter { Linear, Nearest };
    enum class Wrap { Repeat, ClampToEdge };

    // A new texture object holding the pixels; leaves nothing bound.
    static std::uint32_t upload(const unsigned char* pixels, std::int32_t width,
                                std::int32_t height, Filter filter, Wrap wrap);
};
