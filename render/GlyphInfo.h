#pragma once

// Where one character of a font atlas lies and how far it moves the pen, in
// atlas pixels.
struct GlyphInfo {
    unsigned char character = 0;
    float x = 0.0f; // cell's top-left corner in the atlas
    float y = 0.0f;
    float width = 0.0f;
    float xOffset = 0.0f;
    float advance = 0.0f;
};
