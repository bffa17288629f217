#pragma once

// Where the game's window sits on the screen, kept over a stay in full
// screen. Coming back, some window layers ask the manager for the window's
// old place as the place of its frame, so each round trip moved the window
// by the frame's size; the manager's own memory is lost the same way.
class WindowPlace {
  public:
    // While the game is in a window: remembers where it is.
    void remember();
    // Once the game is in a window again: waits (briefly) until the manager
    // has placed it and moves it back where it was remembered, if it is
    // elsewhere. False when it stays elsewhere: some managers place windows
    // as they like and take no move (a new window is still placed where it
    // asks). Nothing remembered, nothing moves.
    bool restore();

  private:
    bool known = false;
    int x = 0;
    int y = 0;
};
