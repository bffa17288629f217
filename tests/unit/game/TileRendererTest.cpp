#include <gtest/gtest.h>

#include "game/TileRenderer.h"
#include "tests/support/RecordingDrawer.h"
#include "tests/unit/game/FixtureMap.h"

namespace {
// The passes as drawn: the outlines in one draw, then the opaque blocks and
// the other blocks in one draw each. Region arguments: x, y, width, height,
// u, v, du, dv.
struct Drawn {
    std::vector<RecordingDrawer::Call> outlines;
    std::vector<RecordingDrawer::Call> quads; // every block, in drawing order
    std::vector<bool> opaque;                 // for each quad: drawn as opaque
};

Drawn drawOnce(TileRenderer& tiles, const LevelMap& map, float cx, float cy)
{
    RecordingDrawer drawer;
    tiles.draw(drawer, map, cx, cy);
    Drawn drawn;
    int pass = -1;
    bool opaque = false;
    for (const auto& call : drawer.calls) {
        if (call.op == "drawRegions") {
            ++pass;
            EXPECT_EQ(std::vector<float>(call.args.begin() + 1, call.args.begin() + 5),
                      (std::vector<float>{1, 1, 1, 1}))
                << "white";
            opaque = call.args[5] != 0;
            EXPECT_EQ(opaque, pass == 1) << "only the second pass is opaque";
        } else if (call.op == "region") {
            EXPECT_LE(pass, 2) << "one draw per pass";
            if (pass == 0) {
                drawn.outlines.push_back(call);
            } else {
                drawn.quads.push_back(call);
                drawn.opaque.push_back(opaque);
            }
        }
    }
    return drawn;
}

// Runs a test body with the plain and the short drawing.
struct PlainDrawing {
    explicit PlainDrawing(bool on) { TileRenderer::plainDrawing = on; }
    ~PlainDrawing() { TileRenderer::plainDrawing = false; }
};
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
    for (const bool plain : {true, false}) {
        const PlainDrawing mode(plain);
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
        // Earth is opaque: drawn as such the short way.
        for (bool opaque : corner.opaque)
            EXPECT_EQ(opaque, !plain);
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
    {
        const PlainDrawing mode(true);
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
    }
    {
        TileRenderer tiles;
        Drawn drawn = drawOnce(tiles, map, 11.0f, 6.0f);
        // The lone block's frame in all eight pieces; each cell of the 2 x 2
        // block in the five pieces not over its three solid neighbours.
        ASSERT_EQ(drawn.outlines.size(), 8u + 4u * 5u);
        const float t = 2.0f / 36.0f, inside = 32.0f / 36.0f;
        EXPECT_EQ(drawn.outlines[0].args, (std::vector<float>{60, 60, 4, 4, 0, 0, t, t}));
        EXPECT_EQ(drawn.outlines[1].args, (std::vector<float>{64, 60, 64, 4, t, 0, inside, t}));
        EXPECT_EQ(drawn.outlines[7].args,
                  (std::vector<float>{128, 128, 4, 4, 34.0f / 36.0f, 34.0f / 36.0f, t, t}));
        for (std::size_t i = 8; i < drawn.outlines.size(); ++i) {
            const auto& piece = drawn.outlines[i].args;
            // Nothing lands inside the 2 x 2 block: 448..576 x 64..192.
            const bool overBlock = piece[0] >= 448 && piece[0] + piece[2] <= 576 &&
                                   piece[1] >= 64 && piece[1] + piece[3] <= 192;
            EXPECT_FALSE(overBlock) << i;
        }
        // Only the solid cells and the flame: empty cells and the fire's
        // transparent cell add nothing. The solid ones go first, as opaque.
        ASSERT_EQ(drawn.quads.size(), 5u + 1u);
        EXPECT_EQ(drawn.opaque, (std::vector<bool>{true, true, true, true, true, false}));
        EXPECT_FLOAT_EQ(drawn.quads[0].args[4], 0.125f + 0.001f);
        EXPECT_FLOAT_EQ(drawn.quads[5].args[5], 0.875f + 0.001f); // the flame row
    }
}

TEST(TileRenderer, FlameShowsEachFrameForSixFrames)
{
    for (const bool plain : {true, false}) {
        const PlainDrawing mode(plain);
        TileRenderer tiles;
        const LevelMap map = fixtureMap({"F"});
        std::vector<float> flameU;
        for (int frame = 0; frame < 20; ++frame) {
            Drawn drawn = drawOnce(tiles, map, 11.0f, 6.0f);
            // The plain way also draws the fire's transparent cell under the flame.
            ASSERT_EQ(drawn.quads.size(), plain ? 2u : 1u);
            if (plain) {
                EXPECT_FLOAT_EQ(drawn.quads[0].args[4], 0.876f);
            }
            EXPECT_FLOAT_EQ(drawn.quads.back().args[5], 0.876f);
            flameU.push_back(drawn.quads.back().args[4]);
        }
        for (int frame = 0; frame < 20; ++frame)
            EXPECT_FLOAT_EQ(flameU[frame], 0.125f * ((frame / 6) % 3) + 0.001f) << frame;
    }
}

// The sky may be left out under the opaque blocks only if the open areas and
// those blocks together cover every pixel of the screen, each pixel once:
// checked at every pixel centre of the logical screen, the camera between
// cells and the map smaller than the view.
TEST(TileRenderer, OpenAreasAndOpaqueBlocksCoverTheScreenOnce)
{
    const LevelMap map = fixtureMap({
        "#########",
        "#.......#",
        "#..##...#",
        "#..##.F.#",
        "#########",
    });
    struct Case {
        bool plain;
        float cx, cy;
    };
    for (const Case c : {Case{false, 12.37f, 7.61f}, Case{false, 11.5f, 6.25f},
                         Case{false, 14.0f, 9.0f}, Case{true, 12.37f, 7.61f}}) {
        const bool plain = c.plain;
        const float cx = c.cx, cy = c.cy;
        const PlainDrawing mode(plain);
        TileRenderer tiles;
        std::vector<Drawer::Area> areas;
        tiles.openAreas(map, cx, cy, areas);
        const Drawn drawn = drawOnce(tiles, map, cx, cy);
        std::vector<Drawer::Area> blocks;
        for (std::size_t i = 0; i < drawn.quads.size(); ++i)
            if (drawn.opaque[i])
                blocks.push_back({drawn.quads[i].args[0], drawn.quads[i].args[1],
                                  drawn.quads[i].args[2], drawn.quads[i].args[3]});
        EXPECT_EQ(blocks.empty(), plain);
        auto inside = [](const Drawer::Area& a, float x, float y) {
            return x >= a.x && x < a.x + a.width && y >= a.y && y < a.y + a.height;
        };
        int wrong = 0;
        for (float y = 0.5f; y < 720.0f; y += 1.0f)
            for (float x = 0.5f; x < 1280.0f; x += 1.0f) {
                int covers = 0;
                for (const auto& a : areas)
                    covers += inside(a, x, y);
                for (const auto& b : blocks)
                    covers += inside(b, x, y);
                wrong += covers != 1;
            }
        EXPECT_EQ(wrong, 0) << (plain ? "plain " : "short ") << cx << ", " << cy;
    }
}

// Blocks and outline pieces wholly inside a hidden area are left out, those
// reaching out of it are drawn; drawn the plain way, nothing is left out.
TEST(TileRenderer, HiddenAreaLeavesOutWhatLiesWhollyInside)
{
    const LevelMap map = fixtureMap({"######", "######", "######"});
    // Cells (1, 0) to (2, 1), with the outlines' four units round them.
    const Drawer::Area hidden{64 - 4, 0 - 4, 128 + 8, 128 + 8};
    for (const bool plain : {false, true}) {
        const PlainDrawing mode(plain);
        TileRenderer tiles;
        RecordingDrawer drawer;
        tiles.draw(drawer, map, 11.0f, 6.0f, hidden);
        int blocks = 0, inside = 0;
        int pass = -1;
        for (const auto& call : drawer.calls) {
            if (call.op == "drawRegions") ++pass;
            if (call.op != "region" || pass == 0) continue;
            ++blocks;
            const float x = call.args[0], y = call.args[1];
            inside += x >= 64 && x + call.args[2] <= 192 && y >= 0 && y + call.args[3] <= 128;
        }
        EXPECT_EQ(blocks, plain ? 18 : 14) << plain;
        EXPECT_EQ(inside, plain ? 4 : 0) << plain;
    }
}
