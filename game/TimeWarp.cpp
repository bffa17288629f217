/*
 * Four ring pictures share one corner, scale and angle, and progressValue sets the scale. draw()
 * only reads that state. advance() moves it on by one frame and takes the new size from
 * nextProgress(), so asking for the next size beforehand gives the same answer. The colours step
 * on a slower count of their own.
 */
#include "game/TimeWarp.h"

#include "game/TextureCache.h"
#include "render/Drawer.h"

namespace {
constexpr std::array<const char*, 4> ringImages{"ring1.png", "ring2.png", "ring3.png", "ring4.png"};
} // namespace

TimeWarp::TimeWarp(bool shrinking)
    : progressValue(shrinking ? 2.0f : 0.0f), colours{Colour{1.0f, 0.0f, 0.0f},
                                                      Colour{0.0f, 0.75f, 0.0f},
                                                      Colour{1.0f, 0.5f, 0.0f},
                                                      Colour{0.0f, 0.0f, 1.0f},
                                                      Colour{1.0f, 1.0f, 0.0f},
                                                      Colour{1.0f, 0.0f, 1.0f}},
      shrinking(shrinking)
{
}

void TimeWarp::draw(Drawer& drawer) const
{
    // At progress 1 the scale is 200 and the corner is (-160, -440); adding 4 * 200 to each gives
    // back the centre, (640, 360).
    const float s = progressValue * 200.0f;
    const float x = 640.0f - 4.0f * s, y = 360.0f - 4.0f * s;
    for (std::size_t i = 0; i < ringImages.size(); ++i) {
        // At offset 5 the first ring takes colour 5 and the second wraps round to colour 0.
        const Colour& colour = colours[(std::size_t(colourOffset) + i) % colours.size()];
        drawer.drawSpriteRotated(TextureCache::texture(drawer, ringImages[i], true), x, y, angle,
                                 4.0f, 4.0f, s, s, colour.red, colour.green, colour.blue, 1.0f);
    }
}

float TimeWarp::nextProgress() const
{
    if (!shrinking) return progressValue + 0.005f;
    // Shrinking from 2 takes about 40 frames, then holds at 0 so the scale never turns negative.
    const float next = progressValue - 0.05f;
    return next < 0.0f ? 0.0f : next;
}

void TimeWarp::advance()
{
    progressValue = nextProgress();
    angle += 4.0f;
    if (angle > 360.0f) angle -= 360.0f;
    if (--colourDelay == 0) {
        colourOffset = (colourOffset + 1) % 6;
        colourDelay = 8;
    }
}
