#pragma once

#include <array>
#include <cstdint>

// Which of the time warp's rings hides the whole screen. The rings share one
// transform and each is drawn over the ones before it with its texels either
// fully opaque or fully clear (pixel art, no filtering, full alpha, alpha
// blending), so a ring whose opaque texels cover every pixel of the screen
// replaces whatever the rings before it put there.
class RingCoverage {
  public:
    static constexpr int side = 8; // texels of a ring picture each way
    // Texels with alpha 255, row by row.
    using Mask = std::array<bool, side * side>;

    // Whether the texels of `opaque` under the logical screen (width x
    // height, its centre on the picture's centre) are all opaque, the picture
    // turned by `angle` degrees and scaled by `scale` about its centre, with
    // a margin of `margin` logical units round the screen.
    static bool coversScreen(const Mask& opaque, float scale, float angle, float width,
                             float height, float margin);

    // The first of the four rings worth drawing: the last one that covers
    // the screen, or 0. A missing or differently sized picture covers nothing.
    static int firstVisible(float scale, float angle);
    // Whether the four rings together hide the whole screen.
    static bool allCover(float scale, float angle);
    // Half the side of the largest square round the screen's centre that
    // the four rings together hide (to within a sixteenth of a unit), or 0.
    static float hiddenSquare(float scale, float angle);
};
