#include "app/WindowModeToggle.h"

#include "app/WindowRemake.h"
#include "app/WindowedSize.h"
#include "platform/TestLines.h"
#include "render/LogicalScreen.h"

#include <SDL.h>

#include <iostream>

WindowModeToggle::WindowModeToggle(Drawer& drawer, WindowSurroundings& surroundings,
                                   EventDispatcher& events, int width, int height, bool fullScreen)
    : drawer(drawer), surroundings(surroundings), events(events), currentWidth(width),
      currentHeight(height), fullScreen(fullScreen), displaySize(surroundings.displaySize()),
      layerDisplaySize(displaySize)
{
    const WindowedSize windowed =
        fullScreen ? WindowedSize::afterFullScreenStart(width, height, displaySize.width,
                                                        displaySize.height)
                   : WindowedSize{width, height};
    windowedWidth = windowed.width;
    windowedHeight = windowed.height;
}

void WindowModeToggle::switchScreen(bool wanted)
{
    displaySize = surroundings.displaySize();
    // A full-screen start at another size than the display's goes to a
    // window of that size and comes back at the display's.
    const auto w = static_cast<std::uint16_t>(wanted ? displaySize.width : windowedWidth);
    const auto h = static_cast<std::uint16_t>(wanted ? displaySize.height : windowedHeight);
    const bool switched = changeWindow(wanted, w, h);
    events.windowMadeAgain();
    if (!switched) {
        std::cout << "Could not switch to " << (wanted ? "full screen" : "a window") << ": "
                  << SDL_GetError() << std::endl;
        return;
    }
    fullScreen = wanted;
    currentWidth = w;
    currentHeight = h;
    events.setMouseScaler(
        MouseScaler(currentWidth, currentHeight, LogicalScreen::width, LogicalScreen::height));
    TestLines::tell((fullScreen ? "full screen " : "window ") + std::to_string(currentWidth) + "x" +
                    std::to_string(currentHeight));
}

bool WindowModeToggle::changeWindow(bool wanted, std::uint16_t w, std::uint16_t h)
{
    // After a change of the display the window layer starts afresh, or it
    // would place the new window, and choose a mode, by the display it read.
    const bool displayChanged = displaySize != layerDisplaySize;
    surroundings.windowChanging();
    if (wanted) surroundings.rememberPlace();
    bool switched = drawer.switchWindow(w, h, wanted, displayChanged || WindowRemake::forced());
    if (switched && displayChanged) layerDisplaySize = displaySize;
    surroundings.watchWindow();
    // Without a window manager some window layers leave a window that goes
    // full screen where it was: a new one is made at the corner instead.
    if (switched && wanted && !surroundings.atScreenOrigin()) {
        switched = drawer.switchWindow(w, h, wanted, true);
        surroundings.watchWindow();
    }
    // Back in a window: where it was before. A manager that takes no move
    // still places a new window where the layer asks, centred as at the start.
    if (switched && !wanted && !surroundings.restorePlace()) {
        switched = drawer.switchWindow(w, h, wanted, true);
        surroundings.watchWindow();
    }
    surroundings.windowChanged();
    return switched;
}

void WindowModeToggle::followDisplay()
{
    const DisplaySize display = surroundings.displaySize();
    if (display == displaySize) return;
    displaySize = display;
    if (!fullScreen) {
        surroundings.keepOnScreen();
    } else if (display.width != currentWidth || display.height != currentHeight) {
        switchScreen(true);
    }
}
