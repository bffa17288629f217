#pragma once

#include "app/TickSource.h"

#include <cstdint>

// The game's pace: one step for every 15 ms of wall time, whatever the
// machine and the display. Each pass of the main loop takes the steps that
// are due, runs them and draws once; with none due it waits for the next,
// so a fast machine draws no picture twice. At most four steps are due in
// one pass: time beyond that (a stall, a suspend, a dragged window) is
// dropped, and the game goes on where it was with no burst of steps.
class StepClock {
  public:
    static constexpr std::uint64_t stepMicroseconds = 15000;
    static constexpr int maxStepsPerPass = 4;

    explicit StepClock(TickSource& clock) : clock(clock) {}

    // The steps to run now, 0 to 4; the first call gives one.
    int takeDueSteps();
    // Sleeps until the next step is due.
    void waitForNextStep();
    // At the last call of takeDueSteps that gave steps: how far the clock had
    // gone past the last of them, in steps (0 up to 1), for the drawing.
    float between() const { return sinceLastStep; }

  private:
    TickSource& clock;
    bool started = false;
    std::uint64_t nextDue = 0; // wraps with the clock: only differences count
    float sinceLastStep = 0.0f;
};
