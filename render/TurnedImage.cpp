/*
 * Works out where a turned, scaled image lands on the screen and which rectangles its opaque
 * texels hide there. Both methods map image points the same way, turning about the pivot, then
 * scaling and shifting; addCover goes back from screen lengths to texels and lets the texel map
 * judge each candidate rectangle.
 */
#include "render/TurnedImage.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {
constexpr float pi = 3.14159265358979f;
// Well over any rounding of where a pixel's centre samples a turned image.
constexpr float turnedMargin = 2.0f;
// Turned images smaller on screen hide too little to be worth the search.
constexpr float turnedCoverSpan = 128.0f;
} // namespace

OpaqueCover::Box TurnedImage::bounds() const
{
    const float radians = v[2] * pi / 180.0f;
    const float c = std::cos(radians), s = std::sin(radians);
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (const auto& [px, py] :
         {std::pair<float, float>{0.0f, 0.0f}, {width, 0.0f}, {0.0f, height}, {width, height}}) {
        // With x and y 0, scales 1, pivot (5, 5) and 90 degrees, the corner (0, 0) lands at (10,
        // 0).
        const float dx = px - v[3], dy = py - v[4];
        const float sx = v[0] + v[5] * (v[3] + c * dx - s * dy);
        const float sy = v[1] + v[6] * (v[4] + s * dx + c * dy);
        x0 = std::min(x0, sx), x1 = std::max(x1, sx);
        y0 = std::min(y0, sy), y1 = std::max(y1, sy);
    }
    return {x0, y0, x1, y1};
}

void TurnedImage::addCover(const TexelMap& map, float screenW, float screenH,
                           OpaqueCover& cover) const
{
    const float scale = v[5];
    if (map.linear() || !(scale > 0.0f) || v[6] != scale) return;
    if (std::max(width, height) * scale < turnedCoverSpan) return;
    const float radians = v[2] * pi / 180.0f;
    const float c = std::cos(radians), s = std::sin(radians);
    const float dx = width / 2.0f - v[3];
    const float dy = height / 2.0f - v[4];
    const float px = v[0] + scale * (v[3] + c * dx - s * dy);
    const float py = v[1] + scale * (v[4] + s * dx + c * dy);
    auto covers = [&](float halfW, float halfH) {
        return map.coversTurned((halfW + turnedMargin) / scale, (halfH + turnedMargin) / scale,
                                v[2]);
    };
    // The half sides reach to the farther edge: a centre at 300 on a screen 800 wide needs 500.
    if (covers(std::max(px, screenW - px), std::max(py, screenH - py))) {
        cover.add({0.0f, 0.0f, screenW, screenH});
        return;
    }
    for (const float aspect : {1.0f, screenW / screenH}) {
        // A rectangle hidden has every smaller one of its shape hidden too.
        float low = 0.0f, high = std::max(screenW, screenH);
        if (!covers(1.0f * aspect, 1.0f)) continue;
        // low rises only to sizes that passed, so the box added errs on the small side; a span of
        // 800 takes 14 halvings.
        while (high - low > 1.0f / 16.0f) {
            const float half = (low + high) / 2.0f;
            (covers(half * aspect, half) ? low : high) = half;
        }
        cover.add({px - low * aspect, py - low, px + low * aspect, py + low});
    }
}
