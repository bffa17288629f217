#pragma once

#include "app/EventDispatcher.h"
#include "app/WindowSurroundings.h"
#include "platform/DisplaySize.h"
#include "render/Drawer.h"

// Full screen and back (F11, Alt+Enter), and the window kept to the display
// when that changes (another mode, a monitor plugged in or out). Full screen
// is always at the display's size as it is now; the window at the size the
// start chose.
class WindowModeToggle {
  public:
    // Once the start opened the window at this size.
    WindowModeToggle(Drawer& drawer, WindowSurroundings& surroundings, EventDispatcher& events,
                     int width, int height, bool fullScreen);

    void toggle() { switchScreen(!fullScreen); }
    // To full screen (wanted) or to the window.
    void switchScreen(bool wanted);
    // On every expose and focus gain: full screen goes on at the display's
    // new size; a window keeps its size and stays on the screen.
    void followDisplay();

    bool inFullScreen() const { return fullScreen; }
    int width() const { return currentWidth; }
    int height() const { return currentHeight; }

  private:
    // The drawer's switch and its retries, between the watches' quiet
    // marks; false when the window could not switch.
    bool changeWindow(bool wanted, std::uint16_t w, std::uint16_t h);

    Drawer& drawer;
    WindowSurroundings& surroundings;
    EventDispatcher& events;
    int currentWidth;
    int currentHeight;
    bool fullScreen;
    // The window's size when not in full screen, and the display's when it
    // was last looked at.
    int windowedWidth = 0;
    int windowedHeight = 0;
    DisplaySize displaySize{0, 0};
    // The display's size when the window layer's video part last started,
    // which is when the layer reads it.
    DisplaySize layerDisplaySize{0, 0};
};
