#pragma once

#include "render/FontAtlas.h"

#include <string>

// Renders a TrueType font into a FontAtlas. Needs no OpenGL context, so it
// can run on any thread (one font at a time is rendered, whichever thread
// asks); SDL_ttf is started first, once, on the thread that asks first.
class FontAtlasRenderer {
  public:
    // Looks for fileName in the system font folders, then in "fonts" beside
    // the executable. What goes wrong is kept in the atlas's messages.
    static FontAtlas render(const std::string& fileName, float pointSize);

    // The path the search finds for a font file name, empty when none.
    static std::string findFile(const std::string& fileName);
};
