/*
 * Starts the window's watches and hands on-screen placement to WindowOnScreen.
 */
#include "app/DesktopWindow.h"

#include "platform/WindowOnScreen.h"

void DesktopWindow::start()
{
    windowWatch.start();
    displayModeWatch.start();
}

void DesktopWindow::keepOnScreen()
{
    WindowOnScreen::keep();
}
