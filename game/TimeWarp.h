#pragma once

#include "game/RingStack.h"
#include "render/Drawer.h"

#include <array>
#include <cstdint>

// Four concentric rainbow rings around the screen centre, turning: growing
// at the end of the level, shrinking away at the start of the epilogue.
class TimeWarp {
  public:
    using Colour = RingStack::Colour;

    explicit TimeWarp(bool shrinking);

    void draw(Drawer& drawer);
    // Whether what lies under the rings can go undrawn this frame: drawn as
    // the next draw places them, they hide the whole screen (never when
    // drawing the plain way).
    bool hidesWorld() const;
    // A square round the screen's centre that the rings, as the next draw
    // places them, hide; empty when drawing the plain way.
    Drawer::Area hiddenArea() const;
    float progress() const { return progressValue; }
    // Width of the largest ring in logical units at the current progress.
    float ringSpan() const { return progressValue * 200.0f * 8.0f; }

    float progressValue;
    float angle = 0.0f;
    std::array<Colour, 6> colours;
    std::int32_t colourOffset = 0;
    std::int32_t colourDelay = 8;
    bool shrinking;

    // Draws every ring by itself, also those another ring hides entirely;
    // for comparing pictures.
    static bool plainDrawing;

  private:
    DecodedImage stackPicture() const;
};
