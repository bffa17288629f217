/*
 * Draws recorded text either with a loaded font or with square built-in glyph images. Fonts are
 * handed out as handles counted from 1, and replayText uses the handle to choose between
 * OpenGLFont and the glyph images. Both glyph paths share glyphAdvance for spacing and drawGlyph
 * for the quad.
 */
#include "render/gl/OpenGLDrawer.h"

#include "render/FontCharacterSet.h"
#include "render/GlyphTextLayout.h"
#include "render/gl/FontAtlasRenderer.h"
#include "render/gl/GLQuad.h"
#include "render/gl/OpenGLFont.h"

#include <GL/glew.h>

#include <cmath>

// Text: TrueType fonts and the built-in glyph images.

Drawer::FontHandle OpenGLDrawer::loadFont(const std::string& fileName, float pointSize)
{
    return addFont(FontAtlasRenderer::render(fileName, pointSize));
}

Drawer::FontHandle OpenGLDrawer::addFont(FontAtlas atlas)
{
    auto font = std::make_unique<OpenGLFont>(std::move(atlas), objects);
    // A font that did not load is dropped, and the 0 returned is the handle replayText answers
    // with glyph images.
    if (!font->loaded()) return 0;
    fonts.push_back(std::move(font));
    // Taken after the push, so the first font gets 1 and sits at fonts[0].
    return FontHandle(fonts.size());
}

void OpenGLDrawer::replayText(const RecordedDraw& d)
{
    const std::string& text = plan.text(d);
    const FontHandle font = d.texture;
    const float x = d.v[0], y = d.v[1], lineWidth = d.v[2], scale = d.v[3];
    const float r = d.colour[0], g = d.colour[1], b = d.colour[2], a = d.colour[3];
    clearIfPending();
    if (font == 0 || font > fonts.size()) {
        // Laid out as a font's text, so a missing font keeps it on the screen.
        const float glyphSize = 32.0f * scale;
        const std::string_view set = FontCharacterSet::characters();
        for (const TextLayout::PlacedGlyph& placed :
             GlyphTextLayout::layout(text, lineWidth, glyphSize, glyphAdvance(glyphSize))) {
            // The layout gives a position in the character set, not a character, so it is looked
            // up before the slot is found.
            const unsigned char character =
                static_cast<unsigned char>(set[std::size_t(placed.index)]);
            drawGlyph(GlyphSlots::slotOf(character), x + placed.x, y + placed.y, glyphSize, r, g, b,
                      a);
        }
        return;
    }
    fonts[font - 1]->drawText(text, x, y, lineWidth, scale, r, g, b, a);
}

void OpenGLDrawer::replayGlyphText(const RecordedDraw& d)
{
    const std::string& text = plan.text(d);
    const float x = d.v[0], y = d.v[1], glyphSize = d.v[2];
    const float r = d.colour[0], g = d.colour[1], b = d.colour[2], a = d.colour[3];
    clearIfPending();
    const float advance = glyphAdvance(glyphSize);
    float pen = x;
    // One row without wrapping. The pen moves on even for a byte that has no glyph, which leaves a
    // gap. The cast keeps bytes above 127 from turning negative.
    for (char byte : text) {
        drawGlyph(GlyphSlots::slotOf(static_cast<unsigned char>(byte)), pen, y, glyphSize, r, g, b,
                  a);
        pen += advance;
    }
}

float OpenGLDrawer::glyphAdvance(float glyphSize) const
{
    // Slot 0 stands for the width of all slots, and 1 avoids a division by zero. For a glyphSize
    // of 32, an image width of 64 and a glyphPad of 8, the advance is 32 - 4 = 28.
    const float imageWidth = glyphs[0].width > 0 ? float(glyphs[0].width) : 1.0f;
    return glyphSize - std::trunc(glyphSize / imageWidth * float(glyphPad));
}

void OpenGLDrawer::drawGlyph(int slot, float x, float y, float glyphSize, float r, float g, float b,
                             float a)
{
    // Must come before the slot is used as an index, since this value has no image.
    if (slot == GlyphSlots::none) return;
    glBindTexture(GL_TEXTURE_2D, objects.name(glyphs[std::size_t(slot)].object));
    glColor4f(r, g, b, a);
    glBegin(GL_QUADS);
    GLQuad::textured(x, y, x + glyphSize, y + glyphSize, 0.0f, 0.0f, 1.0f, 1.0f);
    glEnd();
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    glBindTexture(GL_TEXTURE_2D, 0);
}
