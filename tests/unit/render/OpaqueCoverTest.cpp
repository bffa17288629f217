#include <gtest/gtest.h>

#include "render/OpaqueCover.h"

#include <vector>

namespace {
using Box = OpaqueCover::Box;

bool inside(const Box& b, float x, float y)
{
    return x >= b.x0 && x < b.x1 && y >= b.y0 && y < b.y1;
}
} // namespace

TEST(OpaqueCover, WholeNoneOrParts)
{
    OpaqueCover cover;
    std::vector<Box> parts;
    EXPECT_EQ(cover.visible({0, 0, 10, 10}, parts), OpaqueCover::Seen::Whole);
    cover.add({20, 0, 30, 10});
    EXPECT_EQ(cover.visible({0, 0, 10, 10}, parts), OpaqueCover::Seen::Whole); // apart
    EXPECT_EQ(cover.visible({22, 2, 28, 8}, parts), OpaqueCover::Seen::None);  // inside
    EXPECT_TRUE(parts.empty());
    // Half under it: the other half, cut along its edge.
    EXPECT_EQ(cover.visible({10, 0, 30, 10}, parts), OpaqueCover::Seen::Parts);
    ASSERT_EQ(parts.size(), 1u);
    EXPECT_EQ(parts[0].x0, 10.0f);
    EXPECT_EQ(parts[0].x1, 20.0f);
    // Boxes side by side in one band join into one, so together they hide.
    cover.add({30, 0, 40, 10});
    EXPECT_TRUE(cover.hides({25, 0, 35, 10}));
    // A hole in the middle leaves a frame of four parts: above, the two
    // sides, below (the sides of the middle band, no band repeated).
    OpaqueCover hole;
    hole.add({4, 4, 6, 6});
    parts.clear();
    EXPECT_EQ(hole.visible({0, 0, 10, 10}, parts), OpaqueCover::Seen::Parts);
    EXPECT_EQ(parts.size(), 4u);
}

// Whatever the boxes, each pixel centre of the box drawn is either under the
// cover or in exactly one part, never both: checked over a grid of cells with
// a camera between them, as the tile map's blocks lie.
TEST(OpaqueCover, PartsAndCoverMeetExactly)
{
    const char* rows[] = {"##..#.##", "#.#....#", "..####..", "#......#", "##.##.##"};
    for (const float shift : {0.0f, 0.37f, 0.5f, 0.913f}) {
        OpaqueCover cover;
        std::vector<Box> added;
        for (int row = 4; row >= 0; --row)
            for (int col = 7; col >= 0; --col)
                if (rows[row][col] == '#') {
                    const float x = (float(col) - shift) * 64.0f, y = (float(row) - shift) * 64.0f;
                    added.push_back({x, y, x + 64.0f, y + 64.0f});
                }
        added.push_back({100.5f, 90.25f, 300.75f, 200.0f}); // across the cells
        for (const Box& b : added)
            cover.add(b);
        std::vector<Box> parts;
        const Box drawn{-20.0f, -10.0f, 500.0f, 330.0f};
        ASSERT_EQ(cover.visible(drawn, parts), OpaqueCover::Seen::Parts);
        int wrong = 0;
        for (float y = drawn.y0 + 0.5f; y < drawn.y1; y += 1.0f)
            for (float x = drawn.x0 + 0.5f; x < drawn.x1; x += 1.0f) {
                int in = 0;
                for (const Box& p : parts)
                    in += inside(p, x, y);
                bool covered = false;
                for (const Box& b : added)
                    covered = covered || inside(b, x, y);
                wrong += covered ? in != 0 : in != 1;
            }
        EXPECT_EQ(wrong, 0) << shift;
    }
}
