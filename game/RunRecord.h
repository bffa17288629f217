#pragma once

#include "game/Replay.h"
#include "game/RunResult.h"

#include <cstdint>
#include <ostream>

// The record of the runs won in the game: each compared with the best time
// by one rule (a tie is not a new best) and kept. The run's replay is kept at
// the win, as the last run and, when it beats the best time, as the best run;
// the time itself as the play hands over to the epilogue. So the best time
// and the best run stay the same run.
class RunRecord {
  public:
    // The run's steps are its stepsToWin. Tells on `messages` what could not
    // be written; an old best is never lost.
    static void keepReplays(const Replay& run, std::ostream& messages);
    // Keeps the steps as the best time when they beat it, and says what the
    // epilogue shows of them. A new best is one only once it is kept;
    // `messages` tells why it was not.
    static RunResult keepTime(std::int32_t steps, std::ostream& messages);
};
