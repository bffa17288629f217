#include "app/StepClock.h"

namespace {
// Unsigned differences stay right across a wrap of the clock; read as
// signed, a reading before the due time is negative.
bool before(std::uint64_t reading, std::uint64_t due)
{
    return static_cast<std::int64_t>(reading - due) < 0;
}
} // namespace

int StepClock::takeDueSteps()
{
    const std::uint64_t now = clock.microseconds();
    if (!started) {
        started = true;
        nextDue = now;
    }
    if (before(now, nextDue)) return 0;
    const std::uint64_t late = now - nextDue;
    const std::uint64_t due = late / stepMicroseconds + 1;
    if (due > std::uint64_t(maxStepsPerPass)) {
        // The time beyond is dropped: the last step runs as if on time.
        nextDue = now + stepMicroseconds;
        sinceLastStep = 0.0f;
        return maxStepsPerPass;
    }
    nextDue += due * stepMicroseconds;
    sinceLastStep = float(late % stepMicroseconds) / float(stepMicroseconds);
    return int(due);
}

void StepClock::waitForNextStep()
{
    const std::uint64_t now = clock.microseconds();
    if (started && before(now, nextDue)) clock.sleep(nextDue - now);
}
