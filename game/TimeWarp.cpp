#include "game/TimeWarp.h"

#include "game/RingCoverage.h"
#include "game/TextureCache.h"
#include "render/Drawer.h"

namespace {
constexpr std::array<const char*, 4> ringImages{"ring1.png", "ring2.png", "ring3.png", "ring4.png"};
// The stacked rings of each colour step, the colours being the same for
// every warp.
constexpr std::array<const char*, 6> stackNames{"rings-0", "rings-1", "rings-2",
                                                "rings-3", "rings-4", "rings-5"};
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
    const float x = 640.0f - 4.0f * s, y = 360.0f - 4.0f * s;
    if (!plainDrawing && RingStack::possible()) {
        const auto step = std::size_t(colourOffset % 6);
        const Drawer::TextureHandle stack =
            TextureCache::made(drawer, stackNames[step], [this] { return stackPicture(); });
        drawer.drawSpriteRotated(stack, x, y, angle, 4.0f, 4.0f, s, s, 1.0f, 1.0f, 1.0f, 1.0f);
    } else {
        // Rings under one that covers the whole screen would be painted over.
        const int first = plainDrawing ? 0 : RingCoverage::firstVisible(s, angle);
        for (int i = first; i < 4; ++i) {
            const Colour& colour = colours[std::size_t((colourOffset + i) % 6)];
            drawer.drawSpriteRotated(
                TextureCache::texture(drawer, ringImages[std::size_t(i)], true), x, y, angle, 4.0f,
                4.0f, s, s, colour.red, colour.green, colour.blue, 1.0f);
        }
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

bool TimeWarp::hidesWorld() const
{
    return !plainDrawing && RingCoverage::allCover(progressValue * 200.0f, angle);
}

DecodedImage TimeWarp::stackPicture() const
{
    std::array<Colour, 4> bottomUp{};
    for (std::size_t i = 0; i < bottomUp.size(); ++i)
        bottomUp[i] = colours[(std::size_t(colourOffset) + i) % colours.size()];
    return RingStack::picture(bottomUp);
}

Drawer::Area TimeWarp::hiddenArea() const
{
    if (plainDrawing) return {};
    const float half = RingCoverage::hiddenSquare(progressValue * 200.0f, angle);
    return {640.0f - half, 360.0f - half, 2.0f * half, 2.0f * half};
}
