/*
 * Hands one result from finish() to take(), which empties the slot; a second finish() before that
 * overwrites the first.
 */
#include "game/ReplayEnding.h"

namespace {
std::optional<ReplayEnding::Result> finished;
} // namespace

void ReplayEnding::finish(Result result)
{
    finished = result;
}

std::optional<ReplayEnding::Result> ReplayEnding::take()
{
    const std::optional<Result> result = finished;
    finished.reset();
    return result;
}
