#pragma once

#include "app/TickSource.h"

#include <cstdint>

// Holds frames at least 15 ms apart, measured from the reading taken before
// the previous wait. That keeps the game's speed exactly as it was tuned:
// frames whose work takes d < 15 ms start alternately 15 and d ms apart
// (work of 5 ms: 0, 15, 20, 35, 40, 55 ...). Do not "fix" it to a steady
// period; every movement and animation counts frames.
class FramePacer {
  public:
    static constexpr std::uint32_t interval = 15;

    explicit FramePacer(TickSource& clock) : clock(clock) {}

    void waitForFrame();

    // For tests only.
    std::uint32_t lastFrameTicks() const { return lastTicks; }
    void setLastFrameTicks(std::uint32_t ticks) { lastTicks = ticks; }

  private:
    TickSource& clock;
    std::uint32_t lastTicks = 0;
};
