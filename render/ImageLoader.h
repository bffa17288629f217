#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// RGBA, 4 bytes per pixel, rows top to bottom. The receiver owns `pixels`
// (new[]); an empty result has no pixels and zero sizes.
struct DecodedImage {
    unsigned char* pixels = nullptr;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
};

// Decodes PNG and JPEG images into RGBA arrays.
class ImageLoader {
  public:
    DecodedImage loadFromMemory(const unsigned char* data, std::size_t length);
    DecodedImage loadFromFile(const std::string& path);
};
