#include "app/StepClock.h"
#include "tests/support/FakeTickSource.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

namespace {
constexpr std::uint64_t ms = 1000;
constexpr std::uint64_t second = 1000 * ms;

// What the main loop makes of the clock: passes that take their due steps
// and then draw at a cost, or wait when none is due.
struct Pass {
    std::uint64_t start; // microseconds since the run began
    int steps;
};

struct Passes {
    std::vector<Pass> drawn; // every pass that drew, in order
    int waits = 0;
    int emptyAfterWait = 0; // waits after which still no step was due
};

// `cost(i)` is the time the i-th drawn pass takes after its steps are taken.
template <typename Cost> Passes play(FakeTickSource& clock, std::uint64_t duration, Cost cost)
{
    StepClock steps(clock);
    const std::uint64_t begin = clock.now;
    Passes run;
    bool waited = false;
    while (clock.now - begin < duration) {
        const int due = steps.takeDueSteps();
        if (due == 0) {
            if (waited) ++run.emptyAfterWait;
            steps.waitForNextStep();
            ++run.waits;
            waited = true;
            continue;
        }
        waited = false;
        run.drawn.push_back({clock.now - begin, due});
        clock.now += cost(run.drawn.size() - 1);
    }
    return run;
}

int totalSteps(const Passes& run, std::uint64_t from = 0, std::uint64_t to = ~0ull)
{
    int total = 0;
    for (const Pass& pass : run.drawn)
        if (pass.start >= from && pass.start < to) total += pass.steps;
    return total;
}

int mostInAPass(const Passes& run)
{
    int most = 0;
    for (const Pass& pass : run.drawn)
        most = std::max(most, pass.steps);
    return most;
}

struct Case {
    std::string name;
    std::uint64_t frameCost; // microseconds a drawn pass takes
    std::uint64_t start;     // the clock's first reading
    std::uint64_t oversleep; // what each wait takes beyond what was asked
    double stepsPerSecond;   // expected over 20 s, within 0.1 %
};

// 66.67 steps a second whenever four steps fit in a frame's time; beyond
// that the game runs slow rather than skip steps.
const std::vector<Case> cases{
    {"free frames", 0, 1 * second, 0, 1000.0 / 15},
    {"5 ms frames", 5 * ms, 1 * second, 0, 1000.0 / 15},
    {"14 ms frames", 14 * ms, 1 * second, 0, 1000.0 / 15},
    {"16 ms frames", 16 * ms, 1 * second, 0, 1000.0 / 15},
    {"25 ms frames", 25 * ms, 1 * second, 0, 1000.0 / 15},
    {"40 ms frames", 40 * ms, 1 * second, 0, 1000.0 / 15},
    {"61 ms frames", 61 * ms, 1 * second, 0, 4000.0 / 61},
    {"100 ms frames", 100 * ms, 1 * second, 0, 4000.0 / 100},
    {"waits that oversleep", 3 * ms, 1 * second, 700, 1000.0 / 15},
    {"a clock that wraps", 7 * ms, std::numeric_limits<std::uint64_t>::max() - 3 * second, 0,
     1000.0 / 15},
    {"a clock at zero", 5 * ms, 0, 0, 1000.0 / 15},
};

TEST(StepClock, OneStepEveryFifteenMillisecondsWhateverAFrameCosts)
{
    for (const Case& c : cases) {
        FakeTickSource clock(c.start, c.oversleep);
        const Passes run = play(clock, 60 * second, [&](std::size_t) { return c.frameCost; });
        EXPECT_NEAR(totalSteps(run), c.stepsPerSecond * 60, 5) << c.name;
        EXPECT_LE(mostInAPass(run), StepClock::maxStepsPerPass) << c.name;
        // A wait always reaches a step: no pass draws the same picture
        // again, and none spins.
        EXPECT_EQ(run.emptyAfterWait, 0) << c.name;
        // A frame cheaper than a step draws once per step.
        if (c.frameCost < 15 * ms) {
            EXPECT_EQ(int(run.drawn.size()), totalSteps(run)) << c.name;
        }
    }
}

TEST(StepClock, TheFirstPassStepsAtOnce)
{
    FakeTickSource clock(123456);
    StepClock steps(clock);
    EXPECT_EQ(steps.takeDueSteps(), 1);
    EXPECT_EQ(steps.takeDueSteps(), 0);
    clock.now += 14999;
    EXPECT_EQ(steps.takeDueSteps(), 0);
    clock.now += 1;
    EXPECT_EQ(steps.takeDueSteps(), 1);
}

// Five seconds with no pass (a suspend, a dragged window): one pass of four
// steps, then the pace goes on from there, with no burst.
TEST(StepClock, AStallIsDroppedNotCaughtUp)
{
    FakeTickSource clock(1 * second);
    const Passes run =
        play(clock, 8 * second, [](std::size_t i) { return i == 60 ? 5 * second : 5 * ms; });
    ASSERT_GT(run.drawn.size(), 62u);
    EXPECT_EQ(run.drawn[61].steps, StepClock::maxStepsPerPass);
    for (std::size_t i = 62; i < run.drawn.size(); ++i)
        ASSERT_EQ(run.drawn[i].steps, 1) << "pass " << i;
    // The second after the stall holds a second's steps and the four.
    const std::uint64_t after = run.drawn[61].start;
    EXPECT_NEAR(totalSteps(run, after, after + second), 66.67 + 4, 1.5);
}

// Where the drawing stands between steps: the time past the last due step,
// as a fraction of a step.
TEST(StepClock, BetweenIsTheTimePastTheLastStep)
{
    FakeTickSource clock(0);
    StepClock steps(clock);
    ASSERT_EQ(steps.takeDueSteps(), 1);
    EXPECT_EQ(steps.between(), 0.0f);
    clock.now += 16667; // a 60 Hz display
    ASSERT_EQ(steps.takeDueSteps(), 1);
    EXPECT_NEAR(steps.between(), 1667.0 / 15000, 1e-6);
    clock.now += 16667 + 15000;
    ASSERT_EQ(steps.takeDueSteps(), 2);
    EXPECT_NEAR(steps.between(), (2 * 16667 + 15000 - 45000) / 15000.0, 1e-6);
    // Dropped time leaves the drawing on the last step.
    clock.now += 10 * second;
    ASSERT_EQ(steps.takeDueSteps(), StepClock::maxStepsPerPass);
    EXPECT_EQ(steps.between(), 0.0f);
}

} // namespace
