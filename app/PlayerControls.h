#pragma once

// What the player asks of the game as a whole rather than of one screen:
// keys the dispatcher keeps from the states and hands here instead.
class PlayerControls {
  public:
    // Alt+Enter and F11.
    virtual void toggleFullScreen() = 0;
    // M: all sound off and on again.
    virtual void toggleSound() = 0;
    // N: the music alone, as -nm does at the start.
    virtual void toggleMusic() = 0;

  protected:
    ~PlayerControls() = default;
};
