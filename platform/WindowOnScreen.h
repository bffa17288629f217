#pragma once

// Moves the game's window, at the size it has, back onto the screen when the
// screen became smaller than where the window is (nothing else moves a window
// without a window manager). The screen's size is asked of the server, not
// taken from what the window layer read when it started.
class WindowOnScreen {
  public:
    // True when the window was moved.
    static bool keep();
};
