#pragma once

#include "game/Replay.h"

#include <string>

// The text of a replay file (docs/replay-format.md): what ReplayReader
// reads back as the same replay.
class ReplayWriter {
  public:
    static std::string text(const Replay& replay);
    // "U L R D J" with those held, in that order ("R J"); empty for none.
    static std::string actionLetters(const StepActions& actions);
};
