#pragma once

#include <cstdint>

// How the play of the level ended, handed by the play state to the epilogue
// that shows it: the steps played and, for a run of the player's, how they
// stand against the best time.
struct RunResult {
    // Up to the win; for a replay that ran out, all of it.
    std::int32_t steps = 0;
    // A replay played instead of the player's keys: nothing was compared or
    // kept.
    bool replay = false;
    bool reachedWarp = true;
    // A run of the player's: the best time before it, or it when it is the
    // new best; and whether that new best was kept.
    std::int32_t best = 0;
    bool newBest = false;
    bool saved = false;
};
