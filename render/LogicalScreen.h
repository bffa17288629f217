#pragma once

#include <cstdint>

// The fixed screen every game state draws on, whatever the window's size
// (the drawer letterboxes it), and the TrueType font the screens write with.
// The build copies the font beside the program under this name.
struct LogicalScreen {
    static constexpr std::int16_t width = 1280;
    static constexpr std::int16_t height = 720;
    static constexpr const char* fontFile = "MarsNeedsCunnilingus.ttf";
};
