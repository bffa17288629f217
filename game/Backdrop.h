#pragma once

#include "render/Drawer.h"

#include <cstdint>

// What every screen draws first: a sky shaded from top to bottom, with the
// background picture added over it at half strength.
class Backdrop {
  public:
    // The sky over the whole screen, then the picture.
    static void drawSky(Drawer& drawer, const std::uint8_t top[4], const std::uint8_t bottom[4]);
    // The picture alone, over whatever sky the caller filled.
    static void addPicture(Drawer& drawer);
};
