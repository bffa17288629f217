/*
 * Answers whether parts of an image are clear or opaque without reading its pixels again. The
 * constructor scans the image once and, for a small image that is not opaque throughout, builds
 * two summed-area tables; kind and coversTurned then count texels in a rectangle with four
 * lookups. Where nothing is known the answers are Mixed and false, which promise a caller nothing.
 */
#include "render/TexelMap.h"

#include <algorithm>
#include <array>
#include <cmath>

TexelMap::TexelMap(const unsigned char* rgba, std::uint32_t width, std::uint32_t height,
                   bool linear)
    : w(width), h(height), linearFilter(linear)
{
    const std::size_t texels = std::size_t(w) * h;
    allOpaque = true;
    for (std::size_t i = 0; i < texels && allOpaque; ++i)
        allOpaque = rgba[i * 4 + 3] == 255;
    // An opaque image needs no tables. The limit is inclusive: 256 x 256 texels get detail, 257 x
    // 256 do not.
    if (allOpaque || texels == 0 || texels > detailLimit) return;
    detailed = true;
    // The extra first row and column stay zero, so sums at the image's edge need no special case.
    opaqueSums.assign(std::size_t(w + 1) * (h + 1), 0);
    clearSums.assign(opaqueSums.size(), 0);
    bool binaryWhite = true;
    for (std::uint32_t y = 0; y < h; ++y)
        for (std::uint32_t x = 0; x < w; ++x) {
            const unsigned char* p = rgba + (std::size_t(y) * w + x) * 4;
            const std::size_t at = std::size_t(y + 1) * (w + 1) + x + 1;
            const std::size_t up = at - (w + 1);
            // Left plus above counts their overlap twice, so it is taken off once. In a 2 x 2
            // image with only the last texel not opaque, the last entry is 0 + 2 + 2 - 1 = 3.
            opaqueSums[at] =
                (p[3] == 255) + opaqueSums[at - 1] + opaqueSums[up] - opaqueSums[up - 1];
            clearSums[at] = (p[3] == 0) + clearSums[at - 1] + clearSums[up] - clearSums[up - 1];
            const bool white = p[0] == 255 && p[1] == 255 && p[2] == 255 && p[3] == 255;
            // A clear texel may hold any colour.
            binaryWhite = binaryWhite && (white || p[3] == 0);
        }
    if (binaryWhite) kept.assign(rgba, rgba + texels * 4);
}

// Does no clipping: the box must already lie inside the image.
std::uint32_t TexelMap::count(const std::vector<std::uint32_t>& table, Box b) const
{
    auto at = [&](std::int32_t x, std::int32_t y) {
        return table[std::size_t(y) * (w + 1) + std::size_t(x)];
    };
    return at(b.x1, b.y1) - at(b.x0, b.y1) - at(b.x1, b.y0) + at(b.x0, b.y0);
}

TexelMap::Kind TexelMap::kind(Box box) const
{
    box.x0 = std::max(box.x0, 0);
    box.y0 = std::max(box.y0, 0);
    box.x1 = std::min(box.x1, std::int32_t(w));
    box.y1 = std::min(box.y1, std::int32_t(h));
    // Tested before allOpaque, so a box wholly outside an opaque image is Mixed.
    if (box.empty()) return Mixed;
    if (allOpaque) return Opaque;
    if (!detailed) return Mixed;
    // Only images within detailLimit get here, so the product cannot overflow.
    const std::uint32_t texels = std::uint32_t((box.x1 - box.x0) * (box.y1 - box.y0));
    if (count(opaqueSums, box) == texels) return Opaque;
    if (count(clearSums, box) == texels) return Clear;
    return Mixed;
}

bool TexelMap::coversTurned(float halfW, float halfH, float angle) const
{
    if (!detailed && !allOpaque) return false;
    // The rectangle's axes in texel space, and how far it reaches along
    // the image's own axes.
    const float radians = angle * 3.14159265358979f / 180.0f;
    const float c = std::cos(radians), s = std::sin(radians);
    // Perpendicular unit vectors along the rectangle's sides. At 90 degrees they swap roles:
    // extentX becomes halfH and extentY halfW.
    const float ax = c, ay = -s, bx = s, by = c;
    const float extentX = halfW * std::abs(ax) + halfH * std::abs(bx);
    const float extentY = halfW * std::abs(ay) + halfH * std::abs(by);
    const float cx = float(w) / 2.0f, cy = float(h) / 2.0f;
    // Besides rejecting a rectangle that leaves the image, this keeps the lookups below inside the
    // table.
    if (cx - extentX < 0.0f || cx + extentX > float(w) || cy - extentY < 0.0f ||
        cy + extentY > float(h))
        return false;
    if (allOpaque) return true;
    // Rounding outwards takes in partly covered texels: 2.5 to 13.5 gives columns 2 to 13.
    const auto x0 = std::int32_t(std::floor(cx - extentX)),
               x1 = std::int32_t(std::ceil(cx + extentX));
    const auto y0 = std::int32_t(std::floor(cy - extentY)),
               y1 = std::int32_t(std::ceil(cy + extentY));
    for (std::int32_t row = y0; row < y1; ++row)
        for (std::int32_t col = x0; col < x1; ++col) {
            if (count(opaqueSums, {col, row, col + 1, row + 1}) == 1) continue;
            // A texel that is not opaque must lie apart from the rectangle:
            // separating axes, the texel's two (checked above) and the
            // rectangle's two.
            const float tx0 = float(col) - cx, tx1 = tx0 + 1.0f;
            const float ty0 = float(row) - cy, ty1 = ty0 + 1.0f;
            if (tx1 < -extentX || tx0 > extentX || ty1 < -extentY || ty0 > extentY) continue;
            bool apart = false;
            // Projects the texel's corners on each axis, where the rectangle spans -half to half;
            // one gap is enough. With half sides 4 at 45 degrees, a texel at offset (5, 5) passes
            // the extent test (5.66) but starts at 7.07 on the second axis, so it is apart. Mere
            // touching counts as overlap.
            for (const auto& [ux, uy, half] :
                 {std::array<float, 3>{ax, ay, halfW}, std::array<float, 3>{bx, by, halfH}}) {
                const float p00 = tx0 * ux + ty0 * uy, p10 = tx1 * ux + ty0 * uy;
                const float p01 = tx0 * ux + ty1 * uy, p11 = tx1 * ux + ty1 * uy;
                const float low = std::min({p00, p10, p01, p11});
                const float high = std::max({p00, p10, p01, p11});
                if (high < -half || low > half) apart = true;
            }
            if (!apart) return false;
        }
    return true;
}
