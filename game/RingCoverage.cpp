/*
 * Decides from scale and angle alone how much of the screen the ring pictures hide. The pictures
 * are reduced once to masks of opaque texels, one for each ring and one joining all four, built on
 * first use and kept for the rest of the run. The public questions all end in coversScreen, which
 * carries the screen rectangle into texel space and looks for a clear texel under it. Borderline
 * contact counts as uncovered, so rounding leads to a ring drawn needlessly rather than a hole.
 */
#include "game/RingCoverage.h"

#include "assets/EmbeddedAssets.h"
#include "render/ImageLoader.h"
#include "render/LogicalScreen.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr std::array<const char*, 4> ringImages{"ring1.png", "ring2.png", "ring3.png", "ring4.png"};
// Well over any rounding of where a pixel's centre samples the picture.
constexpr float screenMargin = 2.0f;

RingCoverage::Mask maskOf(const char* name)
{
    RingCoverage::Mask mask{};
    const EmbeddedAsset asset = embeddedAsset(name);
    if (asset.data == nullptr || asset.size == 0) return mask;
    const DecodedImage image = ImageLoader().loadFromMemory(asset.data, asset.size);
    // The size test guards the loop, which reads 64 RGBA texels with alpha at byte i * 4 + 3; a
    // smaller picture would be read past its end.
    if (image.pixels && image.width == RingCoverage::side && image.height == RingCoverage::side)
        for (std::size_t i = 0; i < mask.size(); ++i)
            mask[i] = image.pixels[i * 4 + 3] == 255;
    delete[] image.pixels;
    return mask;
}

const std::array<RingCoverage::Mask, 4>& masks()
{
    static const std::array<RingCoverage::Mask, 4> all{
        maskOf(ringImages[0]), maskOf(ringImages[1]), maskOf(ringImages[2]), maskOf(ringImages[3])};
    return all;
}

// Texels opaque in any of the rings.
const RingCoverage::Mask& anyRing()
{
    static const RingCoverage::Mask any = [] {
        RingCoverage::Mask all{};
        for (const RingCoverage::Mask& ring : masks())
            for (std::size_t i = 0; i < all.size(); ++i)
                all[i] = all[i] || ring[i];
        return all;
    }();
    return any;
}
} // namespace

bool RingCoverage::coversScreen(const Mask& opaque, float scale, float angle, float width,
                                float height, float margin)
{
    // Written as a negation so that a NaN scale is refused together with zero and negative ones,
    // before the divisions below.
    if (!(scale > 0.0f)) return false;
    // The screen in the picture's texels: a rectangle round the picture's
    // centre, turned back by the angle.
    const float radians = angle * 3.14159265358979f / 180.0f;
    const float c = std::cos(radians), s = std::sin(radians);
    // The margin is in screen units, so it is added before dividing: width 100, margin 2 and scale
    // 13 give 52 / 13 = 4 texels, which at angle 0 just reaches the picture's edge.
    const float halfW = (width / 2.0f + margin) / scale;
    const float halfH = (height / 2.0f + margin) / scale;
    // Its axes in texel space (the screen's x and y turned by -angle).
    const float ax = c, ay = -s, bx = s, by = c;
    // Half sizes of the upright box round the turned screen; at 90 degrees the two halves swap
    // places.
    const float extentX = halfW * std::abs(ax) + halfH * std::abs(bx);
    const float extentY = halfW * std::abs(ay) + halfH * std::abs(by);
    const float centre = side / 2.0f;
    // Nothing is opaque beyond the picture. The box touches the turned rectangle's corners, so it
    // leaves the picture exactly when the rectangle does.
    if (centre - extentX < 0.0f || centre + extentX > side || centre - extentY < 0.0f ||
        centre + extentY > side)
        return false;
    for (int row = 0; row < side; ++row)
        for (int col = 0; col < side; ++col) {
            if (opaque[std::size_t(row * side + col)]) continue;
            // Separating axes: the texel's two and the screen's two.
            const float x0 = float(col) - centre, x1 = x0 + 1.0f;
            const float y0 = float(row) - centre, y1 = y0 + 1.0f;
            // The texel's own axes are the cheap test and come first. The comparisons are strict,
            // so a texel that merely touches the screen counts as under it.
            if (x1 < -extentX || x0 > extentX || y1 < -extentY || y0 > extentY) continue;
            bool apart = false;
            // Projects the texel's four corners on each screen axis; a gap on either axis proves
            // that the two do not meet.
            for (const auto& [ux, uy, half] :
                 {std::array<float, 3>{ax, ay, halfW}, std::array<float, 3>{bx, by, halfH}}) {
                const float p00 = x0 * ux + y0 * uy, p10 = x1 * ux + y0 * uy;
                const float p01 = x0 * ux + y1 * uy, p11 = x1 * ux + y1 * uy;
                const float low = std::min({p00, p10, p01, p11});
                const float high = std::max({p00, p10, p01, p11});
                if (high < -half || low > half) apart = true;
            }
            if (!apart) return false;
        }
    return true;
}

int RingCoverage::firstVisible(float scale, float angle)
{
    for (int ring = 3; ring > 0; --ring)
        if (coversScreen(masks()[std::size_t(ring)], scale, angle, LogicalScreen::width,
                         LogicalScreen::height, screenMargin))
            return ring;
    return 0;
}

bool RingCoverage::allCover(float scale, float angle)
{
    // The joined mask is needed because rings with gaps can hide together what none of them hides
    // alone.
    return coversScreen(anyRing(), scale, angle, LogicalScreen::width, LogicalScreen::height,
                        screenMargin);
}

float RingCoverage::hiddenSquare(float scale, float angle)
{
    // A square hidden has every smaller one hidden too.
    float low = 0.0f, high = LogicalScreen::width / 2.0f;
    // Starting with a half side of 1 settles the common answer of 0 without the search.
    if (!coversScreen(anyRing(), scale, angle, 2.0f, 2.0f, screenMargin)) return 0.0f;
    // Bisection: low has passed the test or is still 0, while high is the upper bound. From a high
    // of 512 it takes 13 halvings to close to 1/16.
    while (high - low > 1.0f / 16.0f) {
        const float half = (low + high) / 2.0f;
        if (coversScreen(anyRing(), scale, angle, 2.0f * half, 2.0f * half, screenMargin))
            low = half;
        else
            high = half;
    }
    return low;
}
