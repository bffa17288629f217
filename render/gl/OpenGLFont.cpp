/*
 * Holds one font as a single square atlas texture plus a record for each glyph. The constructor
 * takes a rendered FontAtlas, uploads its pixels and registers the texture with the shared object
 * list, which must outlive the font. Drawing lets TextLayout place the glyphs and then cuts each
 * one out of the atlas as its own quad.
 */
#include "render/gl/OpenGLFont.h"

#include "render/TextLayout.h"
#include "render/gl/FontAtlasRenderer.h"
#include "render/gl/GLQuad.h"
#include "render/gl/GLTexture.h"

#include <GL/glew.h>

#include <iostream>

std::string OpenGLFont::findFile(const std::string& fileName)
{
    return FontAtlasRenderer::findFile(fileName);
}

OpenGLFont::OpenGLFont(const std::string& fileName, float pointSize, GLObjectList& objects)
    : OpenGLFont(FontAtlasRenderer::render(fileName, pointSize), objects)
{
}

OpenGLFont::OpenGLFont(FontAtlas atlas, GLObjectList& objects) : objectList(objects)
{
    // Printed before the loaded test, so the messages of a failed load are shown too.
    if (!atlas.messages.empty()) std::cout << atlas.messages << std::flush;
    // Leaves isLoaded unset and makes no GL texture; drawText then returns at once.
    if (!atlas.loaded) return;
    glyphRecords = std::move(atlas.glyphs);
    side = atlas.side;
    height = atlas.lineHeight;
    const std::uint32_t texture =
        atlas.alphaOnly ? GLTexture::uploadAlpha(atlas.pixels.data(), side, side)
                        : GLTexture::upload(atlas.pixels.data(), side, side,
                                            GLTexture::Filter::Linear, GLTexture::Wrap::Repeat);
    atlasObject = objects.add(GLObjectList::Kind::FontAtlas, texture);
    isLoaded = true;
}

void OpenGLFont::drawGlyph(const GlyphInfo& glyph, float x, float y, float scale, float r, float g,
                           float b, float a) const
{
    const float s = float(side);
    // Atlas pixels divided by the side give texture coordinates: with a side of 512, a glyph at x
    // 128 and 32 wide spans 0.25 to 0.3125.
    const float left = glyph.x / s;
    const float right = (glyph.x + glyph.width) / s;
    const float top = glyph.y / s;
    const float bottom = (glyph.y + height + 2.0f) / s;
    const float x0 = x + glyph.xOffset;
    const float x1 = x0 + glyph.width * scale;
    // The same height plus 2 is used for the atlas strip above, so the glyph keeps its
    // proportions; scale affects just the quad.
    const float y1 = y + (height + 2.0f) * scale;

    glBindTexture(GL_TEXTURE_2D, atlasTexture());
    glColor4f(r, g, b, a);
    glBegin(GL_QUADS);
    GLQuad::textured(x0, y, x1, y1, left, top, right, bottom);
    glEnd();
    glBindTexture(GL_TEXTURE_2D, 0);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
}

void OpenGLFont::drawText(const std::string& text, float x, float y, float lineWidth, float scale,
                          float r, float g, float b, float a) const
{
    if (!isLoaded) return;
    std::vector<float> advances;
    advances.reserve(glyphRecords.size());
    // Advances are listed in the order of glyphRecords, which is what lets placed.index pick the
    // matching record below.
    for (const GlyphInfo& glyph : glyphRecords)
        advances.push_back(glyph.advance);
    for (const TextLayout::PlacedGlyph& placed :
         TextLayout::layout(text, advances, lineWidth, scale, height))
        drawGlyph(glyphRecords[std::size_t(placed.index)], x + placed.x, y + placed.y, scale, r, g,
                  b, a);
}
