#pragma once

#include "render/Drawer.h"

#include <array>
#include <cstdint>

// Four concentric rainbow rings around the screen centre, turning: growing
// at the end of the level, shrinking away at the start of the epilogue.
class TimeWarp {
  public:
    struct Colour {
        float red;
        float green;
        float blue;
    };

    explicit TimeWarp(bool shrinking);

    // The rings as they are now, largest first; moves nothing.
    void draw(Drawer& drawer) const;
    // One step on: the size, the turn and the colours.
    void advance();
    float progress() const { return progressValue; }
    // The progress the next advance() gives.
    float nextProgress() const;
    // Width of the largest ring in logical units at the current progress.
    float ringSpan() const { return progressValue * 200.0f * 8.0f; }

    float progressValue;
    float angle = 0.0f;
    std::array<Colour, 6> colours;
    std::int32_t colourOffset = 0;
    std::int32_t colourDelay = 8;
    bool shrinking;
};
