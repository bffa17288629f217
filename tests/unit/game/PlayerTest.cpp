/*
 * Steps a Player over small maps drawn as rows of text and compares its speed, place and flags
 * with worked numbers. A test builds its map with fixtureMap, sets the body's public fields by
 * hand, asks for jumps with requestJump and passes the held keys to step, which moves the body one
 * frame. In the drawings '#' is solid, '.' is free and 'F' is fire. Rows count downwards, so a
 * negative vy rises, and the body's cell is its position with the fraction cut off.
 */
#include <gtest/gtest.h>

#include "game/Player.h"
#include "tests/unit/game/FixtureMap.h"

#include <cmath>

namespace {
// Open ground: floor at row 8, the body stands on it at y = 7.
LevelMap openGround()
{
    return fixtureMap({
        "####################",
        "#..................#",
        "#..................#",
        "#..................#",
        "#..................#",
        "#..................#",
        "#..................#",
        "#..................#",
        "####################",
        "####################",
    });
}

Player::Keys held(bool left, bool right)
{
    // The braces clear every entry, so a key not set below counts as released.
    Player::Keys keys{};
    keys[Player::Left] = left;
    keys[Player::Right] = right;
    return keys;
}

Player standingAt(float x, float y)
{
    Player player(x, y);
    // Without this the body would start airborne, where releasing the keys does not slow it: the
    // corner cases in the last test keep vx at 0.3 with no key held.
    player.inAir = false;
    return player;
}
} // namespace

// Each step on the ground multiplies vx by 0.66. The ninth leaves about 0.0119; a tenth factor
// alone would leave about 0.0078, but the step must end the slide at exactly zero.
TEST(PlayerMovement, FrictionStopsAtExactlyZeroOnTheTenthStep)
{
    const LevelMap map = openGround();
    Player player = standingAt(5.0f, 7.0f);
    player.vx = 0.5f;
    player.step(held(false, false), map);
    EXPECT_FLOAT_EQ(player.vx, 0.33f);
    float expected = 0.33f;
    for (int n = 2; n <= 9; ++n) {
        player.step(held(false, false), map);
        expected *= 0.66f;
        EXPECT_FLOAT_EQ(player.vx, expected) << n;
        EXPECT_GT(player.vx, 0.0f) << n;
    }
    player.step(held(false, false), map);
    EXPECT_EQ(player.vx, 0.0f);
}

// Two opposite keys neither steer nor brake. Twenty steps of 0.2 carry the body from x = 2 to
// about 6, well short of the right wall.
TEST(PlayerMovement, BothKeysHeldKeepsTheSlide)
{
    const LevelMap map = openGround();
    Player player = standingAt(2.0f, 7.0f);
    player.vx = 0.2f;
    for (int n = 0; n < 20; ++n)
        player.step(held(true, true), map);
    EXPECT_FLOAT_EQ(player.vx, 0.2f);
}

TEST(PlayerMovement, HoldingRightAcceleratesToTheLimit)
{
    // A long corridor so that the wall is never reached.
    std::vector<std::string> rows(3, std::string(300, '#'));
    rows[1] = "#" + std::string(298, '.') + "#";
    // The extra row on top moves the corridor from row 1 to row 2, where the body is placed.
    rows.insert(rows.begin(), std::string(300, '#'));
    const LevelMap map = fixtureMap(rows);
    Player player = standingAt(1.0f, 2.0f);
    for (int n = 1; n <= 120; ++n) {
        player.step(held(false, true), map);
        if (n <= 90) {
            EXPECT_NEAR(player.vx, 0.01f * n, 1e-4f) << n;
        }
        // By step 101 the sum of 0.01 steps must have settled on exactly 1.0, whatever rounding it
        // gathered on the way.
        if (n >= 101) {
            EXPECT_EQ(player.vx, 1.0f) << n;
        }
        EXPECT_TRUE(player.facingRight);
    }
}

TEST(PlayerMovement, CounterSteeringHalvesThenSubtracts)
{
    const LevelMap map = openGround();
    // A starting speed, the key held against it (left if true, otherwise right) and vx after each
    // step.
    struct Case {
        float vx;
        bool left;
        std::vector<float> expected;
    };
    // The speed halves from 0.8 down to 0.05, then loses 0.01 a step: 0.05 goes to 0.04, not to
    // 0.025. The second case is the mirror image.
    const Case cases[] = {
        {0.8f, true, {0.4f, 0.2f, 0.1f, 0.05f, 0.04f, 0.03f}},
        {-0.8f, false, {-0.4f, -0.2f, -0.1f, -0.05f, -0.04f, -0.03f}},
    };
    for (const Case& c : cases) {
        Player player = standingAt(9.0f, 7.0f);
        player.x = 9.0f;
        player.vx = c.vx;
        for (float expected : c.expected) {
            player.step(held(c.left, !c.left), map);
            EXPECT_NEAR(player.vx, expected, 1e-6f) << c.vx;
            player.x = 9.0f; // stay clear of the walls
        }
    }
}

TEST(PlayerMovement, WallJumpFromAFallAddsToTheVelocity)
{
    const LevelMap map = fixtureMap({
        "######",
        "#...##",
        "#...##",
        "#...##",
        "#...##",
        "######",
    });
    Player player(3.0f, 1.0f); // wall on the right at column 4
    player.vy = 0.3f;
    player.vx = 0.0f;
    player.requestJump();
    player.step(held(false, false), map);
    // Gravity adds 0.01 and the wall jump takes off 0.25, so a fall at 0.3 slows to 0.06 instead
    // of turning into a rise of fixed speed.
    EXPECT_FLOAT_EQ(player.vy, 0.3f + 0.01f - 0.25f);
    // The push points away from the wall, here to the left.
    EXPECT_FLOAT_EQ(player.vx, -0.5f);
    EXPECT_TRUE(player.wallJumping);
    EXPECT_FALSE(player.jumpRequested);
    // Still falling, so the apex test never clears the flag.
    for (int n = 0; n < 5; ++n)
        player.step(held(false, false), map);
    EXPECT_TRUE(player.wallJumping);
}

TEST(PlayerMovement, OneCellShaftSevenPressesPassTheWinningSpeed)
{
    std::vector<std::string> rows(40, "#.#");
    rows.front() = "#.#";
    rows.back() = "###";
    const LevelMap map = fixtureMap(rows);
    Player player(1.0f, 30.0f);
    player.vy = 0.05f;
    // Each press changes vy by 0.01 - 0.25 = -0.24, starting from 0.05. The sixth reaches only
    // -1.39, the seventh -1.63, past the 1.5 that the last check looks for.
    const float expected[] = {-0.19f, -0.43f, -0.67f, -0.91f, -1.15f, -1.39f, -1.63f};
    for (int n = 0; n < 7; ++n) {
        player.requestJump();
        player.step(held(false, false), map);
        EXPECT_NEAR(player.vy, expected[n], 1e-5f) << n;
        EXPECT_EQ(player.vx, 0.0f) << n; // the left wall stops the push
        EXPECT_EQ(player.x, 1.0f) << n;
        EXPECT_TRUE(player.wallJumping);
        EXPECT_EQ(player.boostSpeed() >= 1.5f, n == 6) << n;
    }
}

TEST(PlayerMovement, FireThrowsTheBodyBack)
{
    const LevelMap map = fixtureMap({
        "########",
        "#......#",
        "#....F.#",
        "#......#",
        "###F####",
        "########",
    });
    // Landing on fire: a bounce, the body snaps onto the row above the fire.
    Player lander(3.0f, 3.4f);
    lander.vy = 0.2f;
    lander.wallJumping = true;
    lander.step(held(false, false), map);
    EXPECT_NEAR(lander.vy, -0.3f, 1e-6f);
    // The body is first set on row 3, above the fire, and then moved by the new speed: 3.0 - 0.3 =
    // 2.7.
    EXPECT_FLOAT_EQ(lander.y, 3.0f - 0.3f);
    EXPECT_TRUE(lander.inAir);
    EXPECT_FALSE(lander.wallJumping);

    // Running into fire on the right.
    Player runner = standingAt(4.3f, 2.0f);
    // Nothing solid lies under this cell, so the standing flag from standingAt is taken back.
    runner.inAir = true;
    runner.vx = 0.5f;
    runner.step(held(false, true), map);
    EXPECT_EQ(runner.vx, -1.0f);
    // The throw starts from the whole column 4 before the fire, not from 4.3, and turns the body
    // round although right is held.
    EXPECT_FLOAT_EQ(runner.x, 4.0f - 1.0f);
    EXPECT_FALSE(runner.facingRight);
}

TEST(PlayerMovement, LowCeilingStopsTheJumpAtOnce)
{
    const LevelMap map = fixtureMap({
        "#####",
        "#####",
        "#...#",
        "#####",
    });
    Player player = standingAt(2.0f, 2.0f);
    player.requestJump();
    player.step(held(false, false), map);
    EXPECT_EQ(player.vy, 0.0f);
    EXPECT_EQ(player.y, 2.0f);
    // The ceiling cancels all movement, yet the jump still leaves the body marked as airborne.
    EXPECT_TRUE(player.inAir);
}

TEST(PlayerMovement, JumpRequestsCountOnceAndAreForgottenInTheOpen)
{
    const LevelMap map = openGround();
    Player twice = standingAt(5.0f, 7.0f);
    twice.requestJump();
    twice.requestJump();
    twice.step(held(false, false), map);
    // One jump gives -0.5; two requests before the same step must not add up to -1.0.
    EXPECT_FLOAT_EQ(twice.vy, -0.5f);

    Player floating(5.0f, 3.0f); // in the air, no wall beside
    floating.vy = -0.2f;
    floating.requestJump();
    floating.step(held(false, false), map);
    // Only gravity acts, -0.2 + 0.01. The request is dropped, not saved for a later wall or
    // landing.
    EXPECT_FLOAT_EQ(floating.vy, -0.19f);
    EXPECT_FALSE(floating.wallJumping);
    EXPECT_FALSE(floating.jumpRequested);
    floating.step(held(false, false), map);
    EXPECT_FLOAT_EQ(floating.vy, -0.18f);
}

TEST(PlayerMovement, SpeedBarCountsOnlyTheWallJumpRise)
{
    Player player(0.0f, 0.0f);
    player.vx = 1.0f;
    player.vy = 0.0f;
    EXPECT_EQ(player.boostSpeed(), 0.0f);
    EXPECT_FLOAT_EQ(player.speed(), 1.0f);
    player.vx = 0.6f;
    player.vy = -0.8f;
    player.wallJumping = true;
    // With the flag set, the boost is the length of the whole velocity: the root of 0.36 + 0.64 is
    // 1.0. Without it, the run at 1.0 above gave no boost.
    EXPECT_FLOAT_EQ(player.boostSpeed(), 1.0f);
}

TEST(PlayerMovement, LandingFromAFastFallSnapsOntoTheGround)
{
    const LevelMap map = openGround();
    Player player(5.0f, 7.2f);
    player.vy = 2.3f;
    player.wallJumping = true;
    player.step(held(false, false), map);
    EXPECT_EQ(player.vy, 0.0f);
    EXPECT_FALSE(player.inAir);
    EXPECT_FALSE(player.wallJumping);
    // 7.2 less the two corrections is 6.2, and dropping the fraction gives 6.0.
    EXPECT_EQ(player.y, 6.0f); // two corrections of 0.5 each, then the snap
}

TEST(PlayerMovement, EmptyOrTinyMapNeverReadsOutside)
{
    // Outside the image counts as solid: the body rests, nothing is read
    // beyond the rows (the sanitizer build would catch that).
    const LevelMap empty(nullptr, 0, 0);
    Player player(60.0f, 984.0f);
    for (int n = 0; n < 10; ++n)
        player.step(held(true, false), empty);
    EXPECT_EQ(player.vy, 0.0f);

    // Two free cells without a border, so everything around them lies outside the map.
    const LevelMap tiny = fixtureMap({".."});
    Player edge(0.5f, 0.0f);
    edge.requestJump();
    for (int n = 0; n < 10; ++n)
        edge.step(held(false, true), tiny);
    EXPECT_GE(edge.x, 0.0f);
}

// Where the step before the wall mends would leave the body inside a wall or
// hold it, the step keeps it out; each case is the smallest map that shows
// one of them.
TEST(PlayerMovement, TheBodyNeverEndsAStepInsideAWallOrHeld)
{
    // The body's place, speed and wall-jump flag, before and after the step.
    struct Body {
        float x, y, vx, vy;
        bool wallJumping;
    };
    // The text in what names the case when a check fails.
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        Body start;
        bool right; // held through the step
        Body end;
    };
    // In the first case 4.95 + 1.06 = 6.01 would jump over free column 5 into the wall at 6, so
    // the body stops at 5.0. Fire there throws it on to 5 - 1 = 4.0. In the falling case (3.8,
    // 2.8) would reach (4.1, 3.11), inside the block, so y goes back to 2.0 while vy keeps its
    // 0.31. In the last case the leftover wall-jump flag must clear and the held key must give vx
    // = 0.01.
    const Case cases[] = {
        {"a wall-jump rise skips the free cell beside it: it stops at the wall",
         {"#########", "#.......#", "#.....###", "#.......#", "#########"},
         {4.95f, 2.5f, 1.06f, -0.05f, true},
         false,
         {5.0f, 2.46f, 0.0f, -0.04f, true}},
        {"the same towards fire: thrown back from the cell before it",
         {"#########", "#.......#", "#.....F##", "#.......#", "#########"},
         {4.95f, 2.5f, 1.06f, -0.05f, true},
         false,
         {4.0f, 2.46f, -1.0f, -0.04f, true}},
        {"the same to the left",
         {"#########", "#.......#", "###.....#", "#.......#", "#########"},
         {4.05f, 2.5f, -1.06f, -0.05f, true},
         false,
         {3.0f, 2.46f, 0.0f, -0.04f, true}},
        {"falling across the corner of a block: it ends on top of the block",
         {"#######", "#.....#", "#.....#", "#...###", "#######"},
         {3.8f, 2.8f, 0.3f, 0.3f, false},
         false,
         {4.1f, 2.0f, 0.3f, 0.31f, false}},
        {"rising across the corner of a block: it ends under the block",
         {"#######", "#...###", "#.....#", "#.....#", "#######"},
         {3.8f, 2.2f, 0.3f, -0.3f, false},
         false,
         {4.1f, 2.0f, 0.3f, -0.29f, false}},
        {"standing still in a one-high passage after a rise: steering works",
         {"#######", "#######", "#.....#", "#######"},
         {3.0f, 2.0f, 0.0f, 0.0f, true},
         true,
         {3.01f, 2.0f, 0.01f, 0.0f, false}},
    };
    for (const Case& c : cases) {
        const LevelMap map = fixtureMap(c.rows);
        Player player(c.start.x, c.start.y);
        player.vx = c.start.vx;
        player.vy = c.start.vy;
        player.wallJumping = c.start.wallJumping;
        player.step(held(false, c.right), map);
        EXPECT_NEAR(player.x, c.end.x, 1e-5f) << c.what;
        EXPECT_NEAR(player.y, c.end.y, 1e-5f) << c.what;
        EXPECT_NEAR(player.vx, c.end.vx, 1e-5f) << c.what;
        EXPECT_NEAR(player.vy, c.end.vy, 1e-5f) << c.what;
        EXPECT_EQ(player.wallJumping, c.end.wallJumping) << c.what;
        // The tolerance above is not enough on its own: an x of 2.999995 would pass as 3.0 but lie
        // in column 2, which is wall in the leftward case. The casts cut off the fraction and need
        // positions that are not negative.
        EXPECT_EQ(
            map.cell(static_cast<std::uint32_t>(player.x), static_cast<std::uint32_t>(player.y)),
            Empty)
            << c.what;
    }
}
