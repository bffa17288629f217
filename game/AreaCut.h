#pragma once

#include "render/Drawer.h"

#include <vector>

// Rectangles of the screen with a hole cut out of them.
class AreaCut {
  public:
    // Replaces `areas` by what of them lies outside `hole`: each area split
    // into at most four along the hole's edges. `scratch` is working room
    // kept by the caller, so that a frame allocates nothing.
    static void removeHole(std::vector<Drawer::Area>& areas, const Drawer::Area& hole,
                           std::vector<Drawer::Area>& scratch);
};
