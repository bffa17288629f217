/*
 * Moves a fake clock by hand and checks how long the pacer waits before each frame. The pacer
 * waits out what is left of 15 ms since its stored reading, then keeps the reading from before
 * that wait. The next frame therefore counts the wait as time already passed, which makes the
 * spacing of short frames uneven.
 */
#include "app/FramePacer.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace {

// A clock that only moves when told: by the pacer's waits and by "work".
class FakeClock : public TickSource {
  public:
    explicit FakeClock(std::uint32_t start) : now(start) {}
    std::uint32_t ticks() override { return now; }
    // Moves the clock as a real wait would, so the next reading includes it.
    void delay(std::uint32_t milliseconds) override
    {
        delays.push_back(milliseconds);
        now += milliseconds;
    }

    std::uint32_t now;
    std::vector<std::uint32_t> delays;
};

// Start times of `frames` frames whose own work takes `work` ms each.
std::vector<std::uint32_t> frameStarts(FakeClock& clock, FramePacer& pacer, int frames,
                                       std::uint32_t work)
{
    std::vector<std::uint32_t> starts;
    for (int i = 0; i < frames; ++i) {
        pacer.waitForFrame();
        starts.push_back(clock.now);
        // Added after the start is noted, so the work counts towards the next frame's wait.
        clock.now += work;
    }
    return starts;
}

TEST(FramePacer, FiveMillisecondFramesAlternateFifteenAndFive)
{
    FakeClock clock(1000);
    FramePacer pacer(clock);
    // At 1005 only 5 ms have passed since 1000, so it waits 10 and starts at 1015, but stores
    // 1005. At 1020 that is 15 ms ago, so there is no wait.
    EXPECT_EQ(frameStarts(clock, pacer, 7, 5),
              (std::vector<std::uint32_t>{1000, 1015, 1020, 1035, 1040, 1055, 1060}));
    EXPECT_EQ(clock.delays, (std::vector<std::uint32_t>{10, 10, 10}));
}

TEST(FramePacer, StoresTheReadingTakenBeforeTheWait)
{
    FakeClock clock(1000);
    FramePacer pacer(clock);
    pacer.setLastFrameTicks(996);
    pacer.waitForFrame();
    // 1000 - 996 = 4 ms gone, leaving 11.
    EXPECT_EQ(clock.delays, (std::vector<std::uint32_t>{11}));
    EXPECT_EQ(clock.now, 1011u);
    EXPECT_EQ(pacer.lastFrameTicks(), 1000u);
}

TEST(FramePacer, SlowFramesAreNeverDelayed)
{
    // 15 is the boundary: a full interval has passed, so nothing is left to wait.
    for (const std::uint32_t work : {15u, 16u, 40u}) {
        FakeClock clock(500);
        FramePacer pacer(clock);
        frameStarts(clock, pacer, 10, work);
        EXPECT_TRUE(clock.delays.empty()) << work;
    }
}

TEST(FramePacer, FirstFrameWaitsOnlyIfStartUpTookLessThanAnInterval)
{
    struct Case {
        std::uint32_t ticksAtFirstFrame;
        std::vector<std::uint32_t> delays;
    };
    // The stored reading starts at 0, so the clock's value itself counts as elapsed time: at 3 the
    // wait is 12.
    const Case cases[] = {{0, {15}}, {3, {12}}, {14, {1}}, {15, {}}, {2000, {}}};
    for (const Case& c : cases) {
        FakeClock clock(c.ticksAtFirstFrame);
        FramePacer pacer(clock);
        pacer.waitForFrame();
        EXPECT_EQ(clock.delays, c.delays) << c.ticksAtFirstFrame;
    }
}

// Unsigned subtraction wraps as the counter does: from max - 5 to 4 is 6 steps to reach 0 and 4
// more, 10 ms in all, leaving 5. Signed or wider arithmetic would break this.
TEST(FramePacer, TickCounterWrapStillGivesTheRightDifference)
{
    const std::uint32_t max = std::numeric_limits<std::uint32_t>::max();
    FakeClock clock(4);
    FramePacer pacer(clock);
    pacer.setLastFrameTicks(max - 5); // 10 ms before the reading, across the wrap
    pacer.waitForFrame();
    EXPECT_EQ(clock.delays, (std::vector<std::uint32_t>{5}));

    FakeClock late(20);
    FramePacer latePacer(late);
    latePacer.setLastFrameTicks(max - 5); // 26 ms before
    latePacer.waitForFrame();
    EXPECT_TRUE(late.delays.empty());
}

} // namespace
