/*
 * Run-length encodes steps: equal neighbours share a stretch until it holds maxSteps, then another
 * starts, and bodySteps() sums them back.
 */
#include "game/Replay.h"

void Replay::add(const StepActions& actions)
{
    if (!stretches.empty() && stretches.back().actions == actions &&
        stretches.back().steps < maxSteps) {
        ++stretches.back().steps;
        return;
    }
    stretches.push_back({1, actions});
}

std::int64_t Replay::bodySteps() const
{
    std::int64_t steps = 0;
    for (const Stretch& stretch : stretches)
        steps += stretch.steps;
    return steps;
}
