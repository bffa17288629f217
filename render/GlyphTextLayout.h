#pragma once

#include "render/TextLayout.h"

#include <string>
#include <vector>

// Text in the built-in glyph images, which stand in for a font that cannot be
// loaded: laid out as a font's text is, with line feeds and word wrapping at
// the line width, so the screens' texts stay inside the screen with either.
class GlyphTextLayout {
  public:
    // Lines are this many glyph sides apart.
    static constexpr float lineSpacing = 1.25f;

    // Glyphs `glyphSize` on a side, the pen moving by `advance` for every
    // character (a byte outside the font's set included). `index` of each
    // placed glyph is its position in FontCharacterSet.
    static std::vector<TextLayout::PlacedGlyph> layout(const std::string& text, float lineWidth,
                                                       float glyphSize, float advance);

    // The right and bottom edges of what the layout draws, from its origin.
    struct Extent {
        float right = 0.0f;
        float bottom = 0.0f;
    };
    static Extent extent(const std::vector<TextLayout::PlacedGlyph>& placed, float glyphSize);
};
