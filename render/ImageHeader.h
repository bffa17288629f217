#pragma once

#include <cstddef>
#include <cstdint>

// The pixel size an encoded image declares in its header, read without
// decoding: PNG (IHDR), JPEG (the first start-of-frame segment) and BMP.
// Lets a caller refuse an image that would decode to a huge array.
struct ImageHeader {
    bool known = false; // false: not one of those formats, or cut off
    std::uint32_t width = 0;
    std::uint32_t height = 0;

    static ImageHeader read(const unsigned char* data, std::size_t length);
};
