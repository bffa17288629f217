#pragma once

#include "render/ImageLoader.h"

#include <array>

// The time warp's four rings as one picture. The rings share one transform,
// and every texel of theirs is white and fully opaque or fully clear, so the
// four drawn one over another in their colours give each pixel the colour of
// the top ring opaque under it: what this one picture, drawn once in white,
// gives too, at a quarter of the fill.
class RingStack {
  public:
    struct Colour {
        float red;
        float green;
        float blue;
    };

    // Whether the ring pictures are such pixel art, all of one size.
    static bool possible();
    // RGBA, each texel the colour of the top ring opaque there (`colours`
    // from the bottom ring up) or clear; empty when not possible().
    static DecodedImage picture(const std::array<Colour, 4>& colours);
};
