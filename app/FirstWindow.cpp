/*
 * Opens the start window through an OpenGL drawer, with a second try at the primary display's size
 * when the first size came from the settings and differs from it. Before each try the mouse scaler
 * is set for that try's size, so that mouse positions fit the window that opens. If no try
 * succeeds, open throws a FatalError.
 */
#include "app/FirstWindow.h"

#include "app/FatalError.h"
#include "platform/DisplaySize.h"
#include "render/LogicalScreen.h"
#include "render/gl/OpenGLDrawer.h"

#include <SDL.h>

#include <iostream>

void FirstWindow::open(std::unique_ptr<Drawer>& drawer, LaunchOptions& options, bool fromSettings,
                       EventDispatcher& events)
{
    auto openGL = std::make_unique<OpenGLDrawer>(LogicalScreen::width, LogicalScreen::height);
    events.setMouseScaler(MouseScaler(options.width, options.height, openGL->logicalWidth(),
                                      openGL->logicalHeight()));
    // The local pointer is empty after this move, so the logical size has to be read from it
    // above.
    drawer = std::move(openGL);
    bool opened = openAt(*drawer, options);
    const DisplaySize display = fromSettings ? primaryDisplaySize() : DisplaySize{};
    // The same size is not tried twice: 1024x768 refused on a 1920x1080 display leads to a retry,
    // 1920x1080 does not.
    if (!opened && fromSettings &&
        (display.width != options.width || display.height != options.height)) {
        // Reported before the retry, whose own failure could replace SDL's error text.
        std::cout << "Could not open the window: " << SDL_GetError() << '\n'
                  << "Using default width = " << display.width << '\n'
                  << "Using default height = " << display.height << std::endl;
        options.width = display.width;
        options.height = display.height;
        events.setMouseScaler(MouseScaler(options.width, options.height, LogicalScreen::width,
                                          LogicalScreen::height));
        opened = openAt(*drawer, options);
    }
    if (!opened) throw FatalError{std::string("Could not open the window: ") + SDL_GetError()};
}

bool FirstWindow::openAt(Drawer& drawer, const LaunchOptions& options)
{
    return drawer.openWindow(static_cast<std::uint16_t>(options.width),
                             static_cast<std::uint16_t>(options.height), options.fullScreen,
                             options.antialias);
}
