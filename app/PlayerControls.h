#pragma once

// What the player asks of the game as a whole rather than of one screen:
// keys the dispatcher keeps from the states and hands here instead.
class PlayerControls {
  public:
    // Alt+Enter and F11.
    virtual void toggleFullScreen() = 0;

  protected:
    ~PlayerControls() = default;
};
