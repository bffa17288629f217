/*
 * Walks the stretches by index and offset; the loop also passes over a stretch of zero steps.
 */
#include "game/ReplayCursor.h"

bool ReplayCursor::next(StepActions& actions)
{
    while (stretch < run->stretches.size() && within >= run->stretches[stretch].steps) {
        ++stretch;
        within = 0;
    }
    if (stretch >= run->stretches.size()) return false;
    actions = run->stretches[stretch].actions;
    ++within;
    ++taken;
    return true;
}
