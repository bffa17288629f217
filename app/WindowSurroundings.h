#pragma once

#include "platform/DisplaySize.h"

// What a switch of the window asks of the display server besides the
// drawer: the display's size, the watches that must keep quiet or follow the
// new window, and where the window was. Tests stand in for the server.
class WindowSurroundings {
  public:
    virtual DisplaySize displaySize() = 0;
    // Around a change of the window: the display-mode watch sends nothing
    // while the old one goes and the new one comes.
    virtual void windowChanging() = 0;
    virtual void windowChanged() = 0;
    // While in a window: where it is, to put it back there after full screen.
    virtual void rememberPlace() = 0;
    // Once in a window again: false when it stays elsewhere.
    virtual bool restorePlace() = 0;
    // The window may have been made again: watch the one there is now.
    virtual void watchWindow() = 0;
    // Whether the window starts at the screen's top-left corner, as a
    // full-screen window must; true when it cannot be told.
    virtual bool atScreenOrigin() = 0;
    // Moves a window that no longer fits back onto a smaller screen.
    virtual void keepOnScreen() = 0;

  protected:
    ~WindowSurroundings() = default;
};
