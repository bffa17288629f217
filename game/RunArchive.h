#pragma once

#include "game/Replay.h"

#include <ostream>

// Keeps a run won in the game: always as the last run, and as the best when
// it beats the best time (by the rule the epilogue keeps that time by), so
// the best time and the best run stay the same run.
class RunArchive {
  public:
    // The run's steps are its stepsToWin. Tells on `messages` what could not
    // be written; an old best is never lost.
    static void keep(const Replay& run, std::ostream& messages);
};
