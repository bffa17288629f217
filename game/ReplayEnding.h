#pragma once

#include <cstdint>
#include <optional>

// How a replay played in the window ended, left by the play state for the
// epilogue, which shows it instead of a run of the player's (and keeps no
// best time).
class ReplayEnding {
  public:
    struct Result {
        std::int32_t steps = 0; // played: up to the win, else the whole replay
        bool reachedWarp = false;
    };
    static constexpr const char* notReachedText = "does not reach the warp";

    static void finish(Result result);
    // The replay finished last, once.
    static std::optional<Result> take();
};
