#include <gtest/gtest.h>

#include "tests/unit/game/RandomLevels.h"
#include "tests/unit/game/StepBeforeWallMends.h"
#include "tests/unit/game/TrapSearch.h"

#include <cstdio>
#include <cstring>
#include <random>
#include <string>

// The step keeps the body out of walls, and changes nothing else: wherever the
// step before the wall mends ends outside a wall, passes none and does not
// hold the body, both give the same bits.
namespace {
enum Why { Same, EndsInWall, PassesWall, Held, Unexplained, whyCount };
const char* const whyNames[] = {"same", "unmended step ends in a wall",
                                "unmended step passes a wall", "body held", "unexplained"};

bool sameBits(const Player& a, const Player& b)
{
    return trap::BodyState(a) == trap::BodyState(b) && a.inAir == b.inAir &&
           a.facingRight == b.facingRight && a.jumpRequested == b.jumpRequested;
}

bool solidAt(const LevelMap& map, std::int64_t x, std::int64_t y)
{
    return LevelMap::isSolid(map.cellOrSolid(x, y));
}

// Steps a copy of the body both ways and tells why they differ, if they do.
Why compare(const Player& body, std::uint8_t input, const LevelMap& map, std::string& seen)
{
    Player real = trap::playerAt(body);
    Player unmended = trap::playerAt(body);
    real.facingRight = unmended.facingRight = body.facingRight;
    Player::Keys keys{};
    keys[Player::Left] = (input & trap::HoldLeft) != 0;
    keys[Player::Right] = (input & trap::HoldRight) != 0;
    if (input & trap::PressJump) real.requestJump(), unmended.requestJump();
    real.step(keys, map);
    StepBeforeWallMends step;
    step(unmended, keys, map);
    if (sameBits(real, unmended)) return Same;
    if (trap::insideSolid(unmended, map)) return EndsInWall;
    const std::int64_t dir = unmended.vx > 0.0f ? 1 : -1;
    const auto to = static_cast<std::int64_t>(std::trunc(unmended.x));
    for (std::int64_t cx = step.ix + 2 * dir; unmended.vx != 0.0f && (to - cx) * dir >= 0;
         cx += dir)
        if (solidAt(map, cx, step.iy)) return PassesWall;
    const auto ix = static_cast<std::int64_t>(std::trunc(body.x)),
               iy = static_cast<std::int64_t>(std::trunc(body.y));
    if (body.wallJumping && body.vx == 0.0f && body.vy == 0.0f && solidAt(map, ix, iy + 1) &&
        solidAt(map, ix, iy - 1))
        return Held;
    seen = trap::bodyText(body) + " input " + trap::inputText(input) + "\n  real     " +
           trap::bodyText(real) + "\n  unmended " + trap::bodyText(unmended);
    return Unexplained;
}

// Counted apart: the states of the real body, and those of a body that
// moves by the step before the wall mends (and may sit inside a wall).
struct Tally {
    long counts[2][whyCount] = {};
    std::string firstUnexplained;
    long unexplained() const { return counts[0][Unexplained] + counts[1][Unexplained]; }
};

// Players with random habits on one map; every frame the real body and a body
// moved by the step before the wall mends are each stepped both ways.
void play(const LevelMap& map, float startX, float startY, std::uint32_t seed, int players,
          long frames, Tally& tally)
{
    std::mt19937 random(seed);
    auto chance = [&](int percent) {
        return std::uniform_int_distribution<int>(0, 99)(random) < percent;
    };
    for (int p = 0; p < players; ++p) {
        Player real(startX, startY), unmended(startX, startY);
        std::uint8_t direction = 0;
        const int jumpPercent = std::uniform_int_distribution<int>(2, 40)(random);
        for (long f = 0; f < frames; ++f) {
            if (chance(3)) direction = std::uniform_int_distribution<int>(0, 3)(random);
            const std::uint8_t input = direction | (chance(jumpPercent) ? trap::PressJump : 0);
            for (int track = 0; track < 2; ++track) {
                std::string seen;
                const Why why = compare(track == 0 ? real : unmended, input, map, seen);
                ++tally.counts[track][why];
                if (why == Unexplained && tally.firstUnexplained.empty())
                    tally.firstUnexplained = seen;
            }
            trap::apply(real, input, map);
            Player::Keys keys{};
            keys[Player::Left] = (input & trap::HoldLeft) != 0;
            keys[Player::Right] = (input & trap::HoldRight) != 0;
            if (input & trap::PressJump) unmended.requestJump();
            StepBeforeWallMends{}(unmended, keys, map);
        }
    }
}

void report(const char* what, const Tally& tally)
{
    for (int track = 0; track < 2; ++track) {
        long total = 0;
        for (long c : tally.counts[track])
            total += c;
        std::printf("%s, %s: %ld steps compared", what,
                    track == 0 ? "the body" : "a body moved without the mends", total);
        for (int why = EndsInWall; why < whyCount; ++why)
            std::printf(", %ld %s", tally.counts[track][why], whyNames[why]);
        std::printf("\n");
    }
}
} // namespace

TEST(PlayerWallMends, ShippedLevelsMoveAsBeforeWhereverTheBodyStaysOutOfWalls)
{
    struct Level {
        const char* file;
        float x, y;
    };
    for (const Level& level :
         {Level{"episode1.png", 60.0f, 984.0f}, Level{"episode1Epilogue.png", 60.0f, 944.0f}}) {
        const LevelMap map(std::string(TEST_SOURCE_DIR) + "/levels/" + level.file);
        ASSERT_GT(map.width(), 0u) << level.file;
        Tally tally;
        play(map, level.x, level.y, 7u, trap::shared(200), 3000, tally);
        EXPECT_EQ(tally.unexplained(), 0) << level.file << ": " << tally.firstUnexplained;
        report(level.file, tally);
    }
}

TEST(PlayerWallMends, RandomLevelsMoveAsBeforeWhereverTheBodyStaysOutOfWalls)
{
    Tally tally;
    const auto levels = static_cast<std::uint32_t>(trap::shared(200));
    for (std::uint32_t level = 1; level <= levels; ++level) {
        const RandomLevel made = randomLevel(level);
        play(made.map, made.startX, made.startY, level, 4, 1500, tally);
    }
    EXPECT_EQ(tally.unexplained(), 0) << tally.firstUnexplained;
    EXPECT_GT(tally.counts[0][EndsInWall], 0); // the comparison sees the cases it allows
    report((std::to_string(levels) + " random levels").c_str(), tally);
}
