#include "game/TimeWarp.h"

#include "game/RingCoverage.h"
#include "game/TextureCache.h"
#include "render/Drawer.h"

namespace {
constexpr std::array<const char*, 4> ringImages{"ring1.png", "ring2.png", "ring3.png", "ring4.png"};
} // namespace

bool TimeWarp::plainDrawing = false;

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

void TimeWarp::draw(Drawer& drawer)
{
    const float s = progressValue * 200.0f;
    // Rings under one that covers the whole screen would be painted over.
    const int first = plainDrawing ? 0 : RingCoverage::firstVisible(s, angle);
    for (int i = first; i < 4; ++i) {
        const Colour& colour = colours[(colourOffset + i) % 6];
        drawer.drawSpriteRotated(TextureCache::texture(drawer, ringImages[i], true),
                                 640.0f - 4.0f * s, 360.0f - 4.0f * s, angle, 4.0f, 4.0f, s, s,
                                 colour.red, colour.green, colour.blue, 1.0f);
    }
    if (shrinking) {
        progressValue -= 0.05f;
        if (progressValue < 0.0f) progressValue = 0.0f;
    } else {
        progressValue += 0.005f;
    }
    angle += 4.0f;
    if (angle > 360.0f) angle -= 360.0f;
    if (--colourDelay == 0) {
        colourOffset = (colourOffset + 1) % 6;
        colourDelay = 8;
    }
}
