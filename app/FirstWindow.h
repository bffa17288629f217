#pragma once

#include "app/EventDispatcher.h"
#include "app/LaunchOptions.h"
#include "render/Drawer.h"

#include <memory>

// The window the game starts in: the OpenGL drawer, opened at the options'
// size. A size from the settings file that the window layer refuses gives
// way to the display's, as an unusable one does.
class FirstWindow {
  public:
    // Makes the drawer into `drawer` first, so that a start that fails
    // destroys it with the rest. `options` takes the size the window opened
    // at; the mouse is scaled to it. Throws FatalError when no window opens.
    static void open(std::unique_ptr<Drawer>& drawer, LaunchOptions& options, bool fromSettings,
                     EventDispatcher& events);

  private:
    static bool openAt(Drawer& drawer, const LaunchOptions& options);
};
