/*
 * Finds the visible part of an image by scanning its alpha bytes, growing a box around each texel
 * that shows.
 */
#include "render/ContentBox.h"

#include <algorithm>

ContentBox ContentBox::of(const unsigned char* rgba, std::uint32_t width, std::uint32_t height,
                          bool linearFilter)
{
    // Texels showing in all four corners: the whole image, without a scan.
    auto alphaAt = [&](std::uint32_t x, std::uint32_t y) {
        return rgba[(std::size_t(y) * width + x) * 4 + 3];
    };
    if (width > 0 && height > 0 && alphaAt(0, 0) && alphaAt(width - 1, 0) &&
        alphaAt(0, height - 1) && alphaAt(width - 1, height - 1))
        return {0, 0, width, height};
    // Starts inverted, so the first visible texel sets all four sides; with none, the box stays
    // empty.
    ContentBox box{width, height, 0, 0};
    for (std::uint32_t y = 0; y < height; ++y) {
        const unsigned char* row = rgba + std::size_t(y) * width * 4;
        for (std::uint32_t x = 0; x < width; ++x) {
            if (row[x * 4 + 3] == 0) continue;
            box.x0 = std::min(box.x0, x);
            box.x1 = std::max(box.x1, x + 1);
            box.y0 = std::min(box.y0, y);
            box.y1 = std::max(box.y1, y + 1);
        }
    }
    // Must come before the widening, which would turn a transparent 1 x 1 image's {1, 1, 0, 0}
    // into {0, 0, 1, 1}.
    if (box.empty()) return {};
    if (linearFilter) {
        // Tested first, because 0 - 1 would wrap round in an unsigned column.
        box.x0 = box.x0 > 0 ? box.x0 - 1 : 0;
        box.y0 = box.y0 > 0 ? box.y0 - 1 : 0;
        box.x1 = std::min(box.x1 + 1, width);
        box.y1 = std::min(box.y1 + 1, height);
    }
    return box;
}
