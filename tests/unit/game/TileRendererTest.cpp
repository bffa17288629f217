#include <gtest/gtest.h>

#include "game/TileRenderer.h"
#include "tests/support/RecordingDrawer.h"
#include "tests/unit/game/FixtureMap.h"

namespace {
// The passes as drawn: the outlines in one draw, then every block in one
// draw. Region arguments: x, y, width, height, u, v, du, dv.
struct Drawn {
    std::vector<RecordingDrawer::Call> outlines;
    std::vector<RecordingDrawer::Call> quads; // every block, in drawing order
};

Drawn drawOnce(const TileRenderer& tiles, const LevelMap& map, float cx, float cy)
{
    RecordingDrawer drawer;
    tiles.draw(drawer, map, cx, cy);
    Drawn drawn;
    int pass = -1;
    for (const auto& call : drawer.calls) {
        if (call.op == "drawRegions") {
            ++pass;
            EXPECT_EQ(std::vector<float>(call.args.begin() + 1, call.args.begin() + 5),
                      (std::vector<float>{1, 1, 1, 1}))
                << "white";
        } else if (call.op == "region") {
            EXPECT_LE(pass, 1) << "one draw per pass";
            (pass == 0 ? drawn.outlines : drawn.quads).push_back(call);
        }
    }
    return drawn;
}
} // namespace

TEST(TileRenderer, AtlasTableForEveryCode)
{
    const TileRenderer tiles;
    struct Case {
        int code;
        float u, v;
    };
    const Case cases[] = {
        {0, 0.125f, 0},   {32, 0, 0},       {64, 0.25f, 0},        {96, 0.5f, 0},
        {128, 0.625f, 0}, {254, 0.375f, 0}, {224, 0.875f, 0.875f}, {255, 0.875f, 0.875f},
        {200, 0, 0},      {1, 0, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(tiles.atlasCell[c.code].u, c.u) << c.code;
        EXPECT_EQ(tiles.atlasCell[c.code].v, c.v) << c.code;
    }
}

TEST(TileRenderer, VisibleCellsAreClippedToTheMap)
{
    TileRenderer tiles;
    // 30 x 20 map, all solid. Camera 11.5: the first column is 0, drawn from -32.
    const LevelMap map = fixtureMap(std::vector<std::string>(20, std::string(30, '#')));
    Drawn inside = drawOnce(tiles, map, 15.5f, 10.5f);
    EXPECT_EQ(inside.quads.size(), 21u * 13u);
    Drawn edge = drawOnce(tiles, map, 11.5f, 6.0f);
    EXPECT_EQ(edge.quads.size(), 21u * 13u);
    EXPECT_FLOAT_EQ(edge.quads.front().args[0], -32.0f);
    EXPECT_FLOAT_EQ(edge.quads.front().args[1], 0.0f);
    // Half the view beyond the left and top edges: those cells are skipped.
    Drawn corner = drawOnce(tiles, map, 1.0f, 0.0f);
    EXPECT_EQ(corner.quads.size(), 11u * 7u);
    EXPECT_FLOAT_EQ(corner.quads.front().args[0], (0.0f - (1.0f - 11.0f)) * 64.0f);
    // Rows top to bottom, columns left to right.
    for (std::size_t i = 1; i < corner.quads.size(); ++i) {
        const auto& a = corner.quads[i - 1].args;
        const auto& b = corner.quads[i].args;
        EXPECT_TRUE(b[1] > a[1] || (b[1] == a[1] && b[0] > a[0])) << i;
    }
}

TEST(TileRenderer, OutlinesOnlyAroundSolidBlocksBelowEveryBlock)
{
    const LevelMap map = fixtureMap({
        "...........",
        ".#.....##..",
        ".......##..",
        "...F.......",
        "...........",
    });
    TileRenderer tiles;
    // Camera so that cell (0, 0) is drawn at (0, 0).
    Drawn drawn = drawOnce(tiles, map, 11.0f, 6.0f);
    ASSERT_EQ(drawn.outlines.size(), 5u); // one single block, one 2 x 2 block, no fire
    EXPECT_EQ(drawn.outlines[0].args, (std::vector<float>{64 - 4, 64 - 4, 72, 72, 0, 0, 1, 1}));
    // Every visible cell gets its block quad, the fire cell one more for the flame.
    EXPECT_EQ(drawn.quads.size(), 11u * 5u + 1u);
    const auto block = drawn.quads[11 + 1].args; // cell (1, 1), earth
    EXPECT_FLOAT_EQ(block[4], 0.125f + 0.001f);
    EXPECT_FLOAT_EQ(block[5], 0.001f);
    EXPECT_FLOAT_EQ(block[6], 0.123f);
    EXPECT_FLOAT_EQ(block[7], 0.123f);
    // The quad covers the 64 x 64 cell.
    EXPECT_EQ(std::vector<float>(block.begin(), block.begin() + 4),
              (std::vector<float>{64, 64, 64, 64}));
    // The fire cell's own picture, then the flame over it.
    EXPECT_FLOAT_EQ(drawn.quads[33 + 3].args[4], 0.876f);
    EXPECT_FLOAT_EQ(drawn.quads[33 + 4].args[5], 0.876f);
}

TEST(TileRenderer, FlameShowsEachFrameForSixFrames)
{
    TileRenderer tiles;
    const LevelMap map = fixtureMap({"F"});
    std::vector<float> flameU;
    for (int frame = 0; frame < 20; ++frame) {
        // Drawing twice moves nothing; the advance does.
        Drawn drawn = drawOnce(tiles, map, 11.0f, 6.0f);
        EXPECT_EQ(drawOnce(tiles, map, 11.0f, 6.0f).quads.back().args, drawn.quads.back().args);
        ASSERT_EQ(drawn.quads.size(), 2u); // the fire's transparent cell, then the flame
        EXPECT_FLOAT_EQ(drawn.quads[0].args[4], 0.876f);
        EXPECT_FLOAT_EQ(drawn.quads.back().args[5], 0.876f);
        flameU.push_back(drawn.quads.back().args[4]);
        tiles.advance();
    }
    for (int frame = 0; frame < 20; ++frame)
        EXPECT_FLOAT_EQ(flameU[frame], 0.125f * ((frame / 6) % 3) + 0.001f) << frame;
}
