#pragma once

#include "render/Drawer.h"

// The background picture, added at half strength over the sky a screen has
// just filled; every screen shows it the same way.
class Backdrop {
  public:
    static void addPicture(Drawer& drawer, Drawer::TextureHandle picture);
};
