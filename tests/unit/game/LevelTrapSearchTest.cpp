/*
 * Runs simulated players through the shipped level images and fails if one gets trapped, if a
 * reached cell would bring the edge of the image into view, or if free cells are walled off from
 * the start. One parameterized test builds a search whose finding and reached cells build up as
 * players run, so the checks come after the runs; the other looks at the map alone. A separate
 * test replays one fast body against the epilogue cliff.
 */
#include <gtest/gtest.h>

#include "game/LevelMap.h"
#include "tests/unit/game/TrapSearch.h"

#include <cstdio>
#include <cstdlib>
#include <string>

// The shipped levels, searched for traps with the real movement step.
namespace {
std::string levelPath(const char* name)
{
    return std::string(TEST_SOURCE_DIR) + "/levels/" + name;
}

struct LevelCase {
    const char* name;
    const char* file;
    float startX, startY;
    int players;
    int playersUnderSanitizer; // the slow builds look for memory faults
    long framesEach;
    bool winEnds;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// LevelCase. Without it a failure would print the raw bytes of the struct.
void PrintTo(const LevelCase& c, std::ostream* out)
{
    *out << c.file;
}

class LevelTrapSearch : public testing::TestWithParam<LevelCase> {};

TEST_P(LevelTrapSearch, NoPlayerGetsStuckAndNoViewShowsTheEdgeOfTheWorld)
{
    const LevelCase c = GetParam();
    const LevelMap map(levelPath(c.file));
    ASSERT_GT(map.width(), 0u) << c.file;
    trap::TrapSearch search(map, c.startX, c.startY, c.winEnds);
    // ZARNOVEL_TRAP_SEARCH_SCALE=20 runs twenty times as many players, by hand.
    const char* scaleText = std::getenv("ZARNOVEL_TRAP_SEARCH_SCALE");
    // atoi gives 0 for text that is not a number and the max lifts that to 1, so a bad value still
    // runs the table's count. With 2000 players, a scale of 20 gives 40000.
    const int players = (trap::sanitizerShare > 1 ? c.playersUnderSanitizer : c.players) *
                        std::max(1, scaleText ? std::atoi(scaleText) : 1);
    int wins = 0;
    for (int i = 0; i < players && !search.finding.trapped; ++i) {
        // The seed depends on the index alone (17, 7936, 15855, ...), so each run starts the same
        // players.
        if (search.runPlayer(static_cast<std::uint32_t>(i) * 7919u + 17u, c.framesEach)) ++wins;
    }
    if (!search.finding.trapped) search.searchAroundSeeds(4, 4096);
    EXPECT_FALSE(search.finding.trapped)
        << c.file << ": " << search.finding.where << "\n  inputs: " << search.finding.how;
    EXPECT_EQ(search.cellShowingTheEdge(), "")
        << c.file << ": the view around this reached cell goes past the image";
    std::printf("%s: %d of %d simulated players reached the winning speed, %ld frames played, %zu "
                "cells reached, %zu "
                "states searched\n",
                c.file, wins, search.playersRun, search.framesPlayed, search.cellsReached,
                search.statesSearched);
}

TEST_P(LevelTrapSearch, NoPocketIsWalledOffFromTheStart)
{
    const LevelCase c = GetParam();
    const LevelMap map(levelPath(c.file));
    ASSERT_GT(map.width(), 0u) << c.file;
    const auto cut = trap::walledOffCells(map, static_cast<std::uint32_t>(c.startX),
                                          static_cast<std::uint32_t>(c.startY));
    // The streamed part is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(cut.empty()) << c.file << ": " << cut.size() << " free cells, the first at ("
                             << cut.front().first << ", " << cut.front().second << ")";
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, LevelTrapSearch,
                         testing::Values(LevelCase{"Level", "episode1.png", 60.0f, 984.0f, 2000,
                                                   2000, 20000, true},
                                         LevelCase{"Epilogue", "episode1Epilogue.png", 60.0f,
                                                   944.0f, 2000, 500, 6000, false}),
                         [](const auto& info) { return std::string(info.param.name); });
} // namespace

TEST(LevelTrapSearch, TheEpilogueCliffStopsAFastRiseOutsideIt)
{
    // A rise after a wall jump at 1.06 cells a frame towards the right-hand
    // cliff, whose first column is 107: the body once skipped column 106 and
    // stayed inside the cliff for good.
    const LevelMap map(levelPath("episode1Epilogue.png"));
    ASSERT_GT(map.width(), 0u);
    // At unchanged speed x goes 104.9299, 105.9899, 107.0499: the truncated column jumps from 105
    // to 107 without ever being 106.
    Player player(104.9299f, 900.03f);
    player.vx = 1.06f;
    player.vy = -0.08f;
    player.wallJumping = true;
    for (int n = 0; n < 3; ++n)
        player.step({}, map);
    EXPECT_EQ(player.x, 106.0f);
    EXPECT_EQ(player.vx, 0.0f);
    EXPECT_FALSE(trap::insideSolid(player, map)) << trap::bodyText(player);
    EXPECT_FALSE(trap::neverMovesAgain(player, map, false));
}
