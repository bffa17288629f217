#include <gtest/gtest.h>

#include "game/AreaCut.h"

// What is left of the areas and the hole together cover what the areas
// covered, each point once: checked on a grid of points, for holes inside,
// across, beside and over the areas.
TEST(AreaCut, PiecesAndHoleShareTheAreas)
{
    const std::vector<Drawer::Area> areas{{0, 0, 100, 40}, {0, 40, 30, 60}, {60.5f, 40, 39.5f, 60}};
    const Drawer::Area holes[] = {
        {20, 10, 50, 50},     // across all three
        {70, 50, 10, 10},     // inside one
        {200, 200, 10, 10},   // beside them all
        {-10, -10, 200, 200}, // over them all
        {0, 0, 0, 0},         // none
    };
    auto inside = [](const Drawer::Area& a, float x, float y) {
        return x >= a.x && x < a.x + a.width && y >= a.y && y < a.y + a.height;
    };
    for (const Drawer::Area& hole : holes) {
        std::vector<Drawer::Area> pieces = areas, scratch;
        AreaCut::removeHole(pieces, hole, scratch);
        int wrong = 0;
        for (float y = -5.25f; y < 110; y += 0.5f)
            for (float x = -5.25f; x < 110; x += 0.5f) {
                int before = 0, after = 0;
                for (const auto& a : areas)
                    before += inside(a, x, y);
                for (const auto& p : pieces)
                    after += inside(p, x, y);
                const bool holed = hole.width > 0 && inside(hole, x, y);
                wrong += after != (holed ? 0 : before);
            }
        EXPECT_EQ(wrong, 0) << hole.x << ", " << hole.y;
        EXPECT_LE(pieces.size(), areas.size() * 4);
    }
}
