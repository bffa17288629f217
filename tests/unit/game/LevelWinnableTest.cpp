#include <gtest/gtest.h>

#include "game/LevelMap.h"
#include "game/Player.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace {
std::string levelPath(const char* name)
{
    return std::string(TEST_SOURCE_DIR) + "/levels/" + name;
}

// A scripted player on the real level: runs, hops what is in its way, and
// climbs shafts by pressing jump every `pressEvery` frames while it has walls
// on both sides, the way a person mashes the key.
class ScriptedRun {
  public:
    ScriptedRun(const LevelMap& map, int pressEvery) : map(map), pressEvery(pressEvery) {}

    Player player{60.0f, 984.0f};
    long frames = 0;
    float bestBoost = 0.0f;

    bool won() const { return bestBoost >= 1.5f; }

    // Holds a direction until x passes `target`, jumping over anything ahead.
    void runTo(int direction, float target)
    {
        Player::Keys keys{};
        keys[direction < 0 ? Player::Left : Player::Right] = true;
        for (int i = 0; i < 3000 && !won(); ++i) {
            if (direction < 0 ? player.x <= target : player.x >= target) return;
            const bool arriving = std::fabs(target - player.x) < 2.0f;
            if (!player.inAir && !arriving &&
                (solid(column() + direction, row()) || solid(column() + 2 * direction, row())))
                player.requestJump();
            step(keys);
        }
    }

    // Jumps, presses between two walls until the body is above `exitRow`,
    // then jumps off the wall beside it and holds `direction` until it lands.
    void climb(int exitRow, int direction)
    {
        player.requestJump();
        step({});
        for (int i = 0, presses = 0; i < 3000 && !won() && player.y >= exitRow; ++i) {
            if (solid(column() - 1, row()) && solid(column() + 1, row()) &&
                ++presses % pressEvery == 0)
                player.requestJump();
            if (!player.inAir) player.requestJump();
            step({});
        }
        if (won()) return;
        if (solid(column() - 1, row()) || solid(column() + 1, row())) player.requestJump();
        Player::Keys keys{};
        keys[direction < 0 ? Player::Left : Player::Right] = true;
        for (int i = 0; i < 3000 && !won(); ++i) {
            step(keys);
            // Sliding in at a standstill onto a floor is resting, too.
            if (!player.inAir || (player.vy == 0.0f && solid(column(), row() + 1))) return;
        }
    }

  private:
    int column() const { return static_cast<int>(std::trunc(player.x)); }
    int row() const { return static_cast<int>(std::trunc(player.y)); }
    bool solid(int x, int y) const { return LevelMap::isSolid(map.cellOrSolid(x, y)); }
    void step(const Player::Keys& keys)
    {
        player.step(keys, map);
        ++frames;
        bestBoost = std::max(bestBoost, player.boostSpeed());
    }

    const LevelMap& map;
    int pressEvery;
};
} // namespace

TEST(LevelWinnable, StartCellAndNeighboursAreFreeAndTheLevelIsEnclosed)
{
    const LevelMap map(levelPath("episode1.png"));
    ASSERT_GE(map.width(), 62u);
    ASSERT_GE(map.height(), 986u);
    for (auto [x, y] : {std::pair{60, 984}, {59, 984}, {61, 984}, {60, 983}, {60, 985}})
        EXPECT_EQ(map.cell(x, y), Empty) << x << "," << y;
    for (std::uint32_t x = 0; x < map.width(); ++x) {
        EXPECT_TRUE(LevelMap::isSolid(map.cell(x, 0)));
        EXPECT_TRUE(LevelMap::isSolid(map.cell(x, map.height() - 1)));
    }
    for (std::uint32_t y = 0; y < map.height(); ++y) {
        EXPECT_TRUE(LevelMap::isSolid(map.cell(0, y)));
        EXPECT_TRUE(LevelMap::isSolid(map.cell(map.width() - 1, y)));
    }
    bool used[256] = {};
    for (std::uint32_t y = 0; y < map.height(); ++y)
        for (std::uint32_t x = 0; x < map.width(); ++x)
            used[map.cell(x, y)] = true;
    for (int code : {0, 32, 64, 96, 128, 224, 254, 255})
        EXPECT_TRUE(used[code]) << code;
}

TEST(LevelWinnable, MashingAtAnyHumanPaceReachesTheMarkInTheTower)
{
    const LevelMap map(levelPath("episode1.png"));
    ASSERT_GT(map.width(), 0u);
    // From 10 presses a second down to about 3.
    for (int pressEvery : {6, 8, 10, 12, 15, 18}) {
        ScriptedRun run(map, pressEvery);
        run.runTo(+1, 67.0f); // the yard, to the cleft in the city wall
        EXPECT_FALSE(run.won()) << pressEvery;
        run.climb(972, +1); // up the cleft, out onto the street
        EXPECT_FALSE(run.won()) << pressEvery;
        EXPECT_LT(run.player.y, 972.0f) << pressEvery;
        run.runTo(+1, 128.0f); // the street, into the tower's doorway
        EXPECT_FALSE(run.won()) << pressEvery;
        run.climb(0, -1); // the tower
        EXPECT_TRUE(run.won()) << pressEvery;
        EXPECT_GT(run.player.y, 585.0f) << pressEvery; // inside the tower shaft
        EXPECT_EQ(run.player.x, 128.0f) << pressEvery;
        EXPECT_LT(run.frames, 1200) << pressEvery;
        std::printf("pressing every %d frames: won after %ld frames\n", pressEvery, run.frames);
    }
}

TEST(LevelWinnable, EpiloguePlayerFallsBrieflyAndLands)
{
    const LevelMap map(levelPath("episode1Epilogue.png"));
    ASSERT_GE(map.width(), 62u);
    ASSERT_GE(map.height(), 946u);
    Player player(60.0f, 944.0f);
    int landedAt = 0;
    for (int frame = 1; frame <= 120 && !landedAt; ++frame) {
        player.step({}, map);
        if (!player.inAir) landedAt = frame;
    }
    EXPECT_GT(landedAt, 5);
    EXPECT_LT(landedAt, 60);
    EXPECT_EQ(player.x, 60.0f);
    for (int frame = 0; frame < 400; ++frame)
        player.step({}, map);
    EXPECT_FALSE(player.inAir);
    EXPECT_EQ(player.vy, 0.0f);
}
