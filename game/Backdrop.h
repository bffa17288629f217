#pragma once

#include "render/Drawer.h"

#include <cstdint>

// What every screen draws first: a sky shaded from top to bottom, with the
// background picture added over it at half strength. It is the same in every
// frame, so it goes to the drawer as a still under a key of its own.
class Backdrop {
  public:
    // One key per screen's sky; the title's pages, each the same in every
    // frame with their sky, have one each from TitlePages on.
    enum Still : std::uint32_t { PlaySky = 2, EpilogueSky = 3, TitlePages = 16 };

    // The sky over the whole screen, then the picture.
    static void drawSky(Drawer& drawer, Still key, const std::uint8_t top[4],
                        const std::uint8_t bottom[4]);
    // The title's sky: black above its horizon, a gradient below it, which
    // reaches far below the screen so that only its top shows. Painted as it
    // is: the title keeps it in the still of each page.
    static void paintTitleSky(Drawer& drawer);

  private:
    static void paintSky(Drawer& drawer, const std::uint8_t top[4], const std::uint8_t bottom[4]);
    static void addPicture(Drawer& drawer);
};
