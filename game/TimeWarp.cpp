#include "game/TimeWarp.h"

#include "game/TextureFactory.h"
#include "render/Drawer.h"

#include <string>

namespace {
bool texturesMade = false;
std::array<Drawer::TextureHandle, 4> ringTextures{};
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

void TimeWarp::draw(Drawer& drawer)
{
    if (!texturesMade) {
        texturesMade = true;
        for (int i = 0; i < 4; ++i)
            ringTextures[i] =
                TextureFactory::fromEmbedded(drawer, "ring" + std::to_string(i + 1) + ".png", true);
    }
    const float s = progressValue * 200.0f;
    for (int i = 0; i < 4; ++i) {
        const Colour& colour = colours[(colourOffset + i) % 6];
        drawer.drawSpriteRotated(ringTextures[i], 640.0f - 4.0f * s, 360.0f - 4.0f * s, angle, 4.0f,
                                 4.0f, s, s, colour.red, colour.green, colour.blue, 1.0f);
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
