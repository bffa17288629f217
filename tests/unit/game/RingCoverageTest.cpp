#include <gtest/gtest.h>

#include "game/RingCoverage.h"

namespace {
using Mask = RingCoverage::Mask;

Mask allOpaqueBut(std::initializer_list<std::pair<int, int>> clear)
{
    Mask mask;
    mask.fill(true);
    for (const auto& [col, row] : clear)
        mask[std::size_t(row * RingCoverage::side + col)] = false;
    return mask;
}
} // namespace

// A 1280 x 720 screen at scale 200 spans 6.4 x 3.6 texels round the picture's
// centre (4, 4); turned by 45 degrees its corners reach (4.99, 0.46) and
// (3.01, 7.54), not the texel corners.
TEST(RingCoverage, CoversOnlyWhereEveryTexelUnderTheTurnedScreenIsOpaque)
{
    const struct {
        const char* what;
        Mask mask;
        float scale, angle;
        bool covers;
    } cases[] = {
        {"all opaque", allOpaqueBut({}), 200, 0, true},
        {"reaching past the picture", allOpaqueBut({}), 150, 0, false},
        {"inside the picture at scale 170", allOpaqueBut({}), 170, 0, true},
        {"reaching past the picture when turned", allOpaqueBut({}), 170, 45, false},
        {"centre clear", allOpaqueBut({{4, 4}}), 200, 0, false},
        {"corner clear, screen level", allOpaqueBut({{0, 0}}), 200, 0, true},
        {"top middle clear, screen level", allOpaqueBut({{4, 0}}), 200, 0, true},
        {"top middle clear, left beside the corner", allOpaqueBut({{3, 0}}), 190, 45, true},
        {"top middle clear, under the corner", allOpaqueBut({{4, 0}}), 190, 45, false},
        {"top middle clear, turned the other way", allOpaqueBut({{4, 0}}), 190, -45, true},
        {"no scale", allOpaqueBut({}), 0, 0, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RingCoverage::coversScreen(c.mask, c.scale, c.angle, 1280, 720, 2), c.covers)
            << c.what;
}

// The committed rings: the outer ring alone is never hidden while the warp
// grows (at most 1600 units wide); the collapsing rings start 3200 wide,
// where the third hides the two outer ones.
TEST(RingCoverage, FirstVisibleRingOfTheCommittedPictures)
{
    for (float angle = 0; angle < 360; angle += 4)
        EXPECT_EQ(RingCoverage::firstVisible(200, angle), 0) << angle;
    EXPECT_EQ(RingCoverage::firstVisible(400, 0), 2);
    EXPECT_EQ(RingCoverage::firstVisible(0, 0), 0);
}

// The square hidden by the committed rings: the outer disc is 8 texels
// wide with its corner texels clear, so level it hides a square of 6
// texels less the margin; nothing without scale; each such square is
// really covered, and one a little larger is not.
TEST(RingCoverage, HiddenSquareIsTheLargestCovered)
{
    EXPECT_EQ(RingCoverage::hiddenSquare(0, 0), 0.0f);
    EXPECT_NEAR(RingCoverage::hiddenSquare(100, 0), 300.0f - 2.0f, 0.1f);
    const RingCoverage::Mask outer = [] {
        RingCoverage::Mask mask{};
        const char* rows[] = {"..####..", ".######.", "########", "########",
                              "########", "########", ".######.", "..####.."};
        for (int r = 0; r < 8; ++r)
            for (int c = 0; c < 8; ++c)
                mask[std::size_t(r * 8 + c)] = rows[r][c] == '#';
        return mask;
    }();
    for (float scale : {20.0f, 60.0f, 150.0f})
        for (float angle = 0; angle < 90; angle += 13) {
            const float half = RingCoverage::hiddenSquare(scale, angle);
            ASSERT_GT(half, 0.0f) << scale << " " << angle;
            EXPECT_TRUE(RingCoverage::coversScreen(outer, scale, angle, 2 * half, 2 * half, 2.0f));
            EXPECT_FALSE(
                RingCoverage::coversScreen(outer, scale, angle, 2 * half + 1, 2 * half + 1, 2.0f));
        }
}
