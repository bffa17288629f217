#pragma once

#include "app/StateFactory.h"

#include <memory>

class FirstFrameLoads;

// The one place that knows every game state: the factory the Application
// switches with, and the state it starts in.
class GameStateRegistry {
  public:
    // "GamePlay", "Epilogue" and "TitleScreen", compared in that order.
    static StateFactory factory();
    // The title screen, showing what `loads` made for it.
    static std::unique_ptr<GameState> firstState(StateOwner* owner, FirstFrameLoads& loads);
};
