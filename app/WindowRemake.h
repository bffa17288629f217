#pragma once

// Whether a switch between full screen and a window must make a new window
// with every OpenGL object made again, although the window layer could
// change the one there is: ZARNOVEL_REMAKE_WINDOW=1 asks for it, so that
// tests can take that way on any window layer.
class WindowRemake {
  public:
    static bool forced();
};
