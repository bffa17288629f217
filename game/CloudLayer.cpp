/*
 * Scatters clouds at random, drifts them sideways a step at a time and draws those near the
 * camera, blending the last two steps' x so that drawing changes no state.
 */
#include "game/CloudLayer.h"

#include "audio/RandomSource.h"
#include "game/PartWay.h"
#include "game/TextureCache.h"
#include "render/Drawer.h"

#include <algorithm>

namespace {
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
    // Lets a draw before the first advance() blend between equal places.
    for (std::size_t i = 0; i < clouds.size(); ++i)
        lastX[i] = clouds[i].x;
}

void CloudLayer::draw(Drawer& drawer, float cx, float cy, float between) const
{
    const Drawer::TextureHandle cloudTexture = TextureCache::texture(drawer, "cloud.png", true);
    // Held at 0 near the field's left edge. With cx 512, ox is 8, so a cloud at x 20 is drawn at
    // (20 - 8) * 80 - 132 = 828.
    const float ox = std::max(cx / 16.0f - 24.0f, 0.0f);
    const float oy = std::max(cy / 16.0f - 16.0f, 0.0f);
    for (std::size_t i = 0; i < clouds.size(); ++i) {
        const Cloud& cloud = clouds[i];
        if (!(ox < cloud.x && cloud.x < ox + 48.0f && oy < cloud.y && cloud.y < oy + 32.0f))
            continue;
        const float x = partWay(lastX[i], cloud.x, between);
        drawer.drawSprite(cloudTexture, (x - ox) * 80.0f - 132.0f, (cloud.y - oy) * 45.0f - 68.0f,
                          1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f);
    }
}

void CloudLayer::advance()
{
    // Must precede the move, or draw() would have no earlier place to blend from.
    for (std::size_t i = 0; i < clouds.size(); ++i)
        lastX[i] = clouds[i].x;
    for (Cloud& cloud : clouds) {
        if (cloud.movingRight) {
            cloud.x += drift;
            // The small overshoot is kept; the next step heads back.
            if (cloud.x > 64.0f) cloud.movingRight = false;
        } else {
            cloud.x -= drift;
            if (cloud.x < 0.0f) cloud.movingRight = true;
        }
    }
}
