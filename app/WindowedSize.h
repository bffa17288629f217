#pragma once

// The window's size when a game that started in full screen leaves it: the
// size the settings or the command line asked for when it is smaller than
// the display, else the largest 16:9 size within two thirds of the display,
// so that the window fits with its frame and the desktop's panels.
class WindowedSize {
  public:
    int width;
    int height;

    static WindowedSize afterFullScreenStart(int width, int height, int displayWidth,
                                             int displayHeight);
};
