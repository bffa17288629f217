#pragma once

#include <array>

class Drawer;

// 128 clouds drifting far behind the level. Cloud space is the world scaled
// by 1/16: the 64 x 64 field spans 1024 x 1024 cells.
class CloudLayer {
  public:
    struct Cloud {
        float x;
        float y;
        bool movingRight;
    };

    CloudLayer();

    // Camera (cx, cy) in cells: the clouds in view, each `between` (0..1)
    // of the way from its place a step before to its place now; moves
    // nothing.
    void draw(Drawer& drawer, float cx, float cy, float between) const;
    // One step on: every cloud drifts, turning at the field's edges.
    void advance();

    std::array<Cloud, 128> clouds;
    // Where each cloud was before the last advance().
    std::array<float, 128> lastX;
};
