#pragma once

#include "game/StepActions.h"

#include <string>

class LevelMap;
class Player;

// A run as the play state plays it: the body starts at the level's start,
// every step of play moves it once with that step's actions, and the run is
// won in the step whose wall-jump speed reaches the mark. The play state,
// the ghost and the check of a replay all play by these.
class PlayRules {
  public:
    static constexpr float startX = 60.0f;
    static constexpr float startY = 984.0f;
    static constexpr float winningSpeed = 1.5f;

    // The jump asked for, then the movement step.
    static void move(Player& body, const StepActions& actions, const LevelMap& map);
    static bool won(const Player& body);
    // The game's level image, in its data folder.
    static std::string levelFile();
};
