/*
 * Reuses the font text layout for equal-sized glyph images by giving it the same advance for each
 * character of the set, then measures the result.
 */
#include "render/GlyphTextLayout.h"

#include "render/FontCharacterSet.h"

#include <algorithm>

std::vector<TextLayout::PlacedGlyph>
GlyphTextLayout::layout(const std::string& text, float lineWidth, float glyphSize, float advance)
{
    const std::vector<float> advances(FontCharacterSet::size, advance);
    return TextLayout::layout(text, advances, lineWidth, 1.0f, glyphSize * lineSpacing);
}

GlyphTextLayout::Extent GlyphTextLayout::extent(const std::vector<TextLayout::PlacedGlyph>& placed,
                                                float glyphSize)
{
    Extent edges;
    for (const TextLayout::PlacedGlyph& glyph : placed) {
        // Measured with the glyph's side, not its advance: x 30 and side 20 reach 50. Empty text
        // leaves both edges 0.
        edges.right = std::max(edges.right, glyph.x + glyphSize);
        edges.bottom = std::max(edges.bottom, glyph.y + glyphSize);
    }
    return edges;
}
