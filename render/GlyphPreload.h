#pragma once

class Drawer;

// Puts the 43 built-in glyph images (A-Z, 0-9, . , + - ! ? :) into the
// drawer's glyph slots 0 to 42. Runs once, before the first frame.
class GlyphPreload {
  public:
    static void run(Drawer& drawer);
};
