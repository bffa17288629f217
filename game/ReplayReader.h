#pragma once

#include "game/Replay.h"

#include <cstdint>
#include <optional>
#include <string>

// Reads the text of a replay file (docs/replay-format.md). Nothing is
// guessed: the first problem in the order of the file refuses it, with a
// line saying what and where.
class ReplayReader {
  public:
    struct Result {
        std::optional<Replay> replay;
        // Why there is none, e.g. "line 7: not a count of steps and actions".
        std::string problem;
    };

    // `levelHash` is the level's the run must have been played on (MapHash).
    static Result read(const std::string& text, std::uint64_t levelHash);
};
