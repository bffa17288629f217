#pragma once

#include "app/StateFactory.h"

// The one place that knows every game state: the factory the Application
// switches with, and the state it starts in.
class GameStateRegistry {
  public:
    // "GamePlay", "Epilogue" and "TitleScreen", compared in that order.
    static StateFactory factory();
    static constexpr const char* firstState = "TitleScreen";
};
