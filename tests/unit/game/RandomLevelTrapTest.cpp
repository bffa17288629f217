/*
 * Plays simulated players on a series of generated levels and fails when the search reports a
 * trapped body. The level number seeds both the level and its players. Random play comes first,
 * then searchAroundSeeds, and a level is left at its first finding. Findings are counted by kind,
 * and the totals are printed at the end.
 */
#include <gtest/gtest.h>

#include "tests/unit/game/RandomLevels.h"
#include "tests/unit/game/TrapSearch.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

// Levels are data anyone may change: on any enclosed level, whatever its
// shapes, no body is held for good and none stays inside a wall.
namespace {
// Unset, non-numeric, zero and negative values all give the fallback, so setting 0 does not switch
// anything off.
int fromEnvironment(const char* name, int fallback)
{
    const char* text = std::getenv(name);
    return text && std::atoi(text) > 0 ? std::atoi(text) : fallback;
}

std::string picture(const LevelMap& map)
{
    std::string out;
    for (std::uint32_t y = 0; y < map.height(); ++y) {
        for (std::uint32_t x = 0; x < map.width(); ++x) {
            const std::uint8_t c = map.cell(x, y);
            out += c == Empty ? '.' : c == Fire ? 'F' : '#';
        }
        out += '\n';
    }
    return out;
}
} // namespace

TEST(RandomLevelTraps, NoBodyIsHeldOrStaysInsideAWallOnAnyEnclosedLevel)
{
    // ZARNOVEL_RANDOM_LEVELS and ZARNOVEL_RANDOM_LEVEL_PLAYERS raise the
    // numbers by hand; ZARNOVEL_RANDOM_LEVEL_FIRST picks the first map.
    const int levels = fromEnvironment("ZARNOVEL_RANDOM_LEVELS", trap::shared(400));
    const int players = fromEnvironment("ZARNOVEL_RANDOM_LEVEL_PLAYERS", 16);
    const int first = fromEnvironment("ZARNOVEL_RANDOM_LEVEL_FIRST", 1);
    long frames = 0;
    std::size_t states = 0;
    int faulty = 0;
    std::map<std::string, int> kinds;
    for (int level = first; level < first + levels; ++level) {
        const RandomLevel made = randomLevel(static_cast<std::uint32_t>(level));
        trap::TrapSearch search(made.map, made.startX, made.startY, false);
        // The seed depends on level and player index alone, so a reported level can be replayed by
        // itself: use its number as the first level and a count of 1.
        for (int i = 0; i < players && !search.finding.trapped; ++i)
            search.runPlayer(static_cast<std::uint32_t>(level) * 1000003u + i, 1500);
        if (!search.finding.trapped) search.searchAroundSeeds(2, 48);
        frames += search.framesPlayed;
        states += search.statesSearched;
        if (!search.finding.trapped) continue;
        // Cutting the text at " at cell" drops the position, so equal faults in different places
        // share one count. Without that phrase the whole text becomes the key.
        ++kinds[search.finding.where.substr(0, search.finding.where.find(" at cell"))];
        if (++faulty > 3) continue; // the count tells the rest
        ADD_FAILURE() << "random level " << level << " (start " << made.startX << ", "
                      << made.startY << "): " << search.finding.where
                      << "\n  inputs: " << search.finding.how << "\n"
                      << picture(made.map);
    }
    std::string byKind;
    for (const auto& [kind, count] : kinds)
        byKind += "\n  " + std::to_string(count) + ": " + kind;
    EXPECT_EQ(faulty, 0) << "of " << levels << " random levels:" << byKind;
    std::printf("%d random levels, %d players each: %ld frames played, %zu states searched, %d "
                "faulty\n",
                levels, players, frames, states, faulty);
}
