#pragma once

#include "render/GlyphInfo.h"

#include <cstdint>
#include <string>
#include <vector>

// A TrueType font rendered into a square atlas in memory (FontAtlasRenderer
// makes it on any thread), for the drawer to upload.
struct FontAtlas {
    bool loaded = false;
    std::string messages; // what went wrong, one line each
    std::vector<GlyphInfo> glyphs;
    std::int32_t side = 0;
    float lineHeight = 0.0f;
    // side x side texels: alpha alone when every glyph is white (a quarter of
    // the memory, the same colour under modulation), else RGBA.
    std::vector<unsigned char> pixels;
    bool alphaOnly = false;
};
