#pragma once

#include <string>
#include <vector>

// Breaks text into lines for a font: line feeds, and word wrapping at a line
// width. Knows nothing of drawing; the caller supplies the advances.
class TextLayout {
  public:
    struct PlacedGlyph {
        int index; // position in FontCharacterSet
        float x;   // pen position relative to the text's origin
        float y;
    };

    // advances: one per character of FontCharacterSet, unscaled. Pen steps
    // are scale x advance; lines are lineHeight apart (unscaled). A byte
    // outside the set places nothing and moves the pen like a space.
    static std::vector<PlacedGlyph> layout(const std::string& text,
                                           const std::vector<float>& advances, float lineWidth,
                                           float scale, float lineHeight);
};
