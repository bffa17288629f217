#pragma once

#include "render/MeshRecord.h"

#include <cstdint>

class MeshBuilder {
  public:
    // points: count x, y pairs (not taken over). The centre is the points'
    // average. Along an axis in which every point has the same coordinate the
    // texture coordinate is 0.5 rather than a division by zero.
    static MeshRecord build(const float* points, std::int32_t count);
};
