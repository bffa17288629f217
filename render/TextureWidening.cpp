/*
 * Pads images whose sides are not powers of two into larger, newly allocated RGBA arrays. Both
 * widening functions take over the caller's new[] array: they hand it back untouched when its size
 * already fits, or copy it row by row and delete it. Callers therefore go on with the returned
 * pointer alone.
 */
#include "render/TextureWidening.h"

#include <cstddef>
#include <cstring>

bool TextureWidening::isPowerOfTwo(std::uint32_t value)
{
    // Subtracting one flips the lowest set bit and those below it, so 8 & 7 is 0 but 12 & 11 is 8.
    return value != 0 && (value & (value - 1)) == 0;
}

std::uint32_t TextureWidening::nextPowerOfTwo(std::uint32_t value)
{
    std::uint32_t result = 1;
    // Stops at the top bit, since one more shift would give 0 and the loop would not end; 5 goes
    // through 1, 2, 4 to 8.
    while (result < value && result != 0x80000000u)
        result <<= 1;
    return result < value ? 0 : result;
}

TextureWidening::Result TextureWidening::widen(unsigned char* pixels, std::uint32_t width,
                                               std::uint32_t height)
{
    if (pixels == nullptr) return {};
    if (isPowerOfTwo(width) && isPowerOfTwo(height)) return {pixels, width, height, 1.0f, 1.0f};

    const std::uint32_t wideWidth = nextPowerOfTwo(width);
    const std::uint32_t wideHeight = nextPowerOfTwo(height);
    const std::size_t rowBytes = std::size_t(width) * 4;
    const std::size_t wideRowBytes = std::size_t(wideWidth) * 4;
    auto* wide = new unsigned char[wideRowBytes * wideHeight]();

    for (std::uint32_t row = 0; row < height; ++row) {
        unsigned char* dst = wide + row * wideRowBytes;
        std::memcpy(dst, pixels + row * rowBytes, rowBytes);
        if (rowBytes > 0) std::memset(dst + rowBytes, dst[rowBytes - 1], wideRowBytes - rowBytes);
    }
    // With no rows, height - 1 would wrap around. The copied row is already widened, so its
    // right-hand padding is repeated too.
    if (height > 0) {
        const unsigned char* lastRow = wide + std::size_t(height - 1) * wideRowBytes;
        for (std::uint32_t row = height; row < wideHeight; ++row)
            std::memcpy(wide + row * wideRowBytes, lastRow, wideRowBytes);
    }
    delete[] pixels;

    // An image 300 wide in a 512 texture gets maxS 300 / 512, about 0.586.
    return {wide, wideWidth, wideHeight, float(width) / float(wideWidth),
            float(height) / float(wideHeight)};
}

TextureWidening::GlyphResult TextureWidening::widenGlyph(unsigned char* pixels, std::uint32_t side)
{
    if (pixels == nullptr) return {};
    if (isPowerOfTwo(side)) return {pixels, side, 0};

    const std::uint32_t wideSide = nextPowerOfTwo(side);
    const std::size_t rowBytes = std::size_t(side) * 4;
    const std::size_t wideRowBytes = std::size_t(wideSide) * 4;
    auto* wide = new unsigned char[wideRowBytes * wideSide]();
    for (std::uint32_t row = 0; row < side; ++row) {
        unsigned char* dst = wide + row * wideRowBytes;
        std::memcpy(dst, pixels + row * rowBytes, rowBytes);
        // The byte repeated is the last pixel's alpha. The guard keeps rowBytes - 1 from wrapping
        // when side is 0.
        if (rowBytes > 0) std::memset(dst + rowBytes, dst[rowBytes - 1], wideRowBytes - rowBytes);
    }
    delete[] pixels;
    // A side of 24 becomes 32, with pad 8.
    return {wide, wideSide, std::int32_t(wideSide - side)};
}
