/*
 * Scatters clouds at random over a square field, drifts them sideways and draws those inside a
 * window around the camera. Drawing only reads the positions, so a paused frame can be repeated
 * unchanged.
 */
#include "game/CloudLayer.h"

#include "audio/RandomSource.h"
#include "game/TextureCache.h"
#include "render/Drawer.h"

#include <algorithm>

namespace {
// At 80 pixels per unit this is 0.08 pixels a call.
constexpr float drift = 0.001f;
} // namespace

CloudLayer::CloudLayer()
{
    RandomSource& random = RandomSource::instance();
    for (Cloud& cloud : clouds) {
        cloud.x = random.nextUnit() * 64.0f;
        cloud.y = random.nextUnit() * 64.0f;
        cloud.movingRight = random.nextUnit() > 0.5f;
    }
}

void CloudLayer::draw(Drawer& drawer, float cx, float cy) const
{
    const Drawer::TextureHandle cloudTexture = TextureCache::texture(drawer, "cloud.png", true);
    // The window is 48 by 32 units, so 24 and 16 put the camera at its middle: cx = 800 gives 800
    // / 16 - 24 = 26. At the left and top edges it stops at 0.
    const float ox = std::max(cx / 16.0f - 24.0f, 0.0f);
    const float oy = std::max(cy / 16.0f - 16.0f, 0.0f);
    for (const Cloud& cloud : clouds)
        if (ox < cloud.x && cloud.x < ox + 48.0f && oy < cloud.y && cloud.y < oy + 32.0f)
            drawer.drawSprite(cloudTexture, (cloud.x - ox) * 80.0f - 132.0f,
                              (cloud.y - oy) * 45.0f - 68.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f);
}

void CloudLayer::advance()
{
    for (Cloud& cloud : clouds) {
        if (cloud.movingRight) {
            cloud.x += drift;
            if (cloud.x > 64.0f) cloud.movingRight = false;
        } else {
            cloud.x -= drift;
            if (cloud.x < 0.0f) cloud.movingRight = true;
        }
    }
}
