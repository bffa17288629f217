#pragma once

#include "render/GlyphInfo.h"

#include <cstdint>
#include <string>
#include <vector>

// A TrueType font rendered into a square atlas in memory: what OpenGLFont
// uploads. Needs no OpenGL context, so it can be made on any thread (one
// font at a time is rendered, whichever thread asks); SDL_ttf is started
// first, once, on the thread that makes the first atlas.
class FontAtlas {
  public:
    // Looks for fileName in the system font folders, then in "fonts" beside
    // the executable. What goes wrong is kept in `messages`, one line each.
    static FontAtlas make(const std::string& fileName, float pointSize);

    // The path the search finds for a font file name, empty when none.
    static std::string findFile(const std::string& fileName);

    bool loaded = false;
    std::string messages;
    std::vector<GlyphInfo> glyphs;
    std::int32_t side = 0;
    float lineHeight = 0.0f;
    // side x side texels: alpha alone when every glyph is white (a quarter of
    // the memory, the same colour under modulation), else RGBA.
    std::vector<unsigned char> pixels;
    bool alphaOnly = false;

  private:
    void render(const std::string& path, const std::string& fileName, float pointSize);
};
