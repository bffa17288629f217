#pragma once

#include "app/WindowSurroundings.h"
#include "platform/DisplayModeWatch.h"
#include "platform/WindowPlace.h"
#include "platform/WindowWatch.h"

// The game's window as the X server sees it: whether it still exists, the
// watch on the display's mode, and its place on the screen.
class DesktopWindow : public WindowSurroundings {
  public:
    // Once the window is open.
    void start();
    // Before the window layer shuts down.
    void stop() { displayModeWatch.stop(); }
    // False once another client destroyed the window.
    bool windowExists() const { return windowWatch.windowExists(); }

    DisplaySize displaySize() override { return primaryDisplaySize(); }
    void windowChanging() override { displayModeWatch.windowChanging(); }
    void windowChanged() override { displayModeWatch.windowChanged(); }
    void rememberPlace() override { windowPlace.remember(); }
    bool restorePlace() override { return windowPlace.restore(); }
    void watchWindow() override { windowWatch.start(); }
    bool atScreenOrigin() override { return windowWatch.atScreenOrigin(); }
    void keepOnScreen() override;

  private:
    WindowWatch windowWatch;
    DisplayModeWatch displayModeWatch;
    WindowPlace windowPlace;
};
