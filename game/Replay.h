#pragma once

#include "game/StepActions.h"

#include <cstdint>
#include <string>
#include <vector>

// A run as a replay file keeps it (docs/replay-format.md): the level it was
// played on, the steps to the win, and the actions of every step of play, a
// stretch of equal steps at a time.
struct Replay {
    struct Stretch {
        std::int32_t steps = 0;
        StepActions actions;

        bool operator==(const Stretch&) const = default;
    };

    static constexpr int formatVersion = 1;
    static constexpr std::int32_t stepMilliseconds = 15;
    // Ten hours of play; longer runs are not kept. Checking one this long
    // still takes a fraction of a second.
    static constexpr std::int64_t maxSteps = 2400000;

    std::string gameVersion;
    std::uint64_t levelHash = 0;
    std::int32_t stepsToWin = 0;
    std::vector<Stretch> stretches;

    // One more step; equal actions lengthen the last stretch.
    void add(const StepActions& actions);
    std::int64_t bodySteps() const;

    bool operator==(const Replay&) const = default;
};
