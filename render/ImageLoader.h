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

// Decodes PNG and JPEG images into RGBA arrays, on any thread (one decode
// runs at a time).
class ImageLoader {
  public:
    DecodedImage loadFromMemory(const unsigned char* data, std::size_t length);
    DecodedImage loadFromFile(const std::string& path);
    // The same; when the file is refused before decoding, `refusal` says why
    // (not a regular file, too large, or a declared size beyond the caps).
    DecodedImage loadFromFile(const std::string& path, std::string& refusal);
    // The checks and decoding of loadFromFile on a file's contents.
    DecodedImage loadFileContents(const std::string& contents, std::string& refusal);

    // Caps on file images, far above any real level: a side, and in all.
    static constexpr std::uint32_t maxSide = 16384;
    static constexpr std::uint64_t maxPixels = std::uint64_t(16) << 20;
};
