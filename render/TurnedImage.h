#pragma once

#include "render/OpaqueCover.h"
#include "render/TexelMap.h"

// An image drawn turned about a pivot, as a Rotated draw keeps it: where it
// lands, and what of the screen its opaque texels hide.
class TurnedImage {
  public:
    // `v`: x, y, angle in degrees, pivot x and y, scales x and y.
    TurnedImage(const float* v, float width, float height) : v(v), width(width), height(height) {}

    // The screen rectangle round its four corners.
    OpaqueCover::Box bounds() const;
    // Adds to `cover` the rectangles round its centre that its opaque texels,
    // `map`, hide: the whole screen, or the largest square and the largest
    // rectangle of the screen's shape found. Only for an image scaled alike
    // both ways, sampled by the nearest texel, and large on the screen.
    void addCover(const TexelMap& map, float screenW, float screenH, OpaqueCover& cover) const;

  private:
    const float* v;
    float width;
    float height;
};
