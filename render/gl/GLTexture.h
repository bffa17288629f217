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
    // A texture of alpha values alone (one byte a texel), linear filtering,
    // repeating: sampled as black with that alpha, which modulation turns
    // into the drawing colour with the alpha scaled.
    static std::uint32_t uploadAlpha(const unsigned char* alpha, std::int32_t width,
                                     std::int32_t height);
};
