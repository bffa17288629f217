#pragma once

#include "game/Replay.h"

#include <cstdint>
#include <memory>
#include <string>

class LevelMap;

// A replay played through the movement and the play state's rules alone
// (PlayRules): no window, no sound, no scene around the body.
class ReplayCheck {
  public:
    struct Outcome {
        // The steps played: up to and with the win, else the whole body.
        std::int64_t steps = 0;
        bool won = false;
    };

    static Outcome play(const std::shared_ptr<const Replay>& replay, const LevelMap& map);
    // Empty when the run wins in exactly the steps its header says; else
    // why it does not ("the run does not reach the warp in its 412 steps").
    static std::string problem(const Replay& replay, const Outcome& outcome);
    // "won in 412 steps (0:06.180)".
    static std::string verdict(const Outcome& outcome);
};
