#pragma once

#include "game/Player.h"

// What one step of play gets from the player: the directions held, or
// tapped since the step before, and whether a jump was asked for. The same
// actions on the same steps give the same run, so this is what a replay
// keeps.
struct StepActions {
    Player::Keys keys{};
    bool jump = false;

    bool operator==(const StepActions&) const = default;
};
