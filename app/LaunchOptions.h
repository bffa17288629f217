#pragma once

#include <string>

// What start-up decided: window, antialiasing and audio choices.
struct LaunchOptions {
    int width = 0;
    int height = 0;
    bool fullScreen = true;
    int antialias = 0;
    bool noSound = false;
    bool noMusic = false;
    std::string audioApi;
};
