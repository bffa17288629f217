/*
 * Keeps the stars in a fixed ring of 128 slots: emit fills the next slot, advance shrinks the
 * stars until their size is no longer positive, and draw skips the dead ones. emit and advance are
 * linked by the cooldown, which lets only one star be born between two advances.
 */
#include "game/StarTrail.h"

#include "audio/RandomSource.h"
#include "game/Player.h"
#include "game/TextureCache.h"
#include "render/Drawer.h"

void StarTrail::emit(const Player& player)
{
    if (cooldown != 0) return;
    RandomSource& random = RandomSource::instance();
    Star& star = stars[nextIndex];
    star.x = player.x;
    star.y = player.y;
    star.size = random.nextUnit() * 3.0f + 1.0f;
    star.red = random.nextUnit() > 0.5f ? 1.0f : 0.0f;
    star.green = random.nextUnit() > 0.5f ? 1.0f : 0.0f;
    star.blue = random.nextUnit() > 0.5f ? 1.0f : 0.0f;
    star.angle = random.nextUnit() * 360.0f;
    star.spin = random.nextUnit() * 2.0f - 1.0f;
    // Wraps to the oldest slot. With at most one birth per frame and lives of at most 54 frames,
    // that star is long dead when its slot is reused.
    nextIndex = (nextIndex + 1) % 128;
    cooldown = 1;
}

float StarTrail::alphaForSize(float size)
{
    if (size >= 1.0f) return 1.0f;
    // Fades a star below size 1. The formula equals 3s / (2s + 1), so it meets 1 at size 1 without
    // a jump, gives 0.75 at size 0.5 and falls to 0 at size 0.
    return size / (size - (size - 1.0f) / 3.0f);
}

void StarTrail::draw(Drawer& drawer, float cx, float cy) const
{
    const Drawer::TextureHandle starTexture = TextureCache::texture(drawer, "star.png", true);
    const float left = cx - 11.0f;
    const float top = cy - 6.0f;
    for (const Star& star : stars) {
        if (star.size <= 0.0f) continue;
        const float screenX = (star.x - left) * 64.0f;
        const float screenY = (star.y - top) * 64.0f;
        drawer.drawSpriteRotated(
            starTexture, screenX - star.size * 0.5f, screenY - star.size * 0.5f, star.angle, 8.0f,
            8.0f, star.size, star.size, star.red, star.green, star.blue, alphaForSize(star.size));
    }
}

void StarTrail::advance()
{
    for (Star& star : stars) {
        if (star.size <= 0.0f) continue;
        star.size -= 0.075f;
        star.angle += star.spin;
        // One correction is enough, as spin changes the angle by no more than a degree per frame.
        if (star.angle > 360.0f)
            star.angle -= 360.0f;
        else if (star.angle < 0.0f)
            star.angle += 360.0f;
    }
    if (cooldown > 0) --cooldown;
}
