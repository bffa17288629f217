#include "game/AreaCut.h"

#include <algorithm>

void AreaCut::removeHole(std::vector<Drawer::Area>& areas, const Drawer::Area& hole,
                         std::vector<Drawer::Area>& scratch)
{
    if (!(hole.width > 0.0f) || !(hole.height > 0.0f)) return;
    const float hx0 = hole.x, hx1 = hole.x + hole.width;
    const float hy0 = hole.y, hy1 = hole.y + hole.height;
    scratch.clear();
    for (const Drawer::Area& a : areas) {
        const float x0 = a.x, x1 = a.x + a.width, y0 = a.y, y1 = a.y + a.height;
        if (hx1 <= x0 || hx0 >= x1 || hy1 <= y0 || hy0 >= y1) {
            scratch.push_back(a);
            continue;
        }
        // The bands above and below the hole, then the pieces left and right
        // of it between them; the cuts share the hole's own edge values.
        const float top = std::max(y0, hy0), bottom = std::min(y1, hy1);
        if (hy0 > y0) scratch.push_back({x0, y0, a.width, hy0 - y0});
        if (hy1 < y1) scratch.push_back({x0, hy1, a.width, y1 - hy1});
        if (hx0 > x0) scratch.push_back({x0, top, hx0 - x0, bottom - top});
        if (hx1 < x1) scratch.push_back({hx1, top, x1 - hx1, bottom - top});
    }
    areas.swap(scratch);
}
