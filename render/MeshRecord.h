#pragma once

#include <cstdint>
#include <vector>

// A triangle fan: vertex 0 is the centre, 1..count-1 the rim in the caller's
// order. u and v span 0..1 over the rim's bounding box.
struct MeshRecord {
    std::vector<float> x;
    std::vector<float> y;
    std::vector<float> u;
    std::vector<float> v;
    std::int32_t count = 0;
};
