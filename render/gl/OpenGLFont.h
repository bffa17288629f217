#pragma once

#include "render/FontAtlas.h"
#include "render/GlyphInfo.h"
#include "render/gl/GLObjectList.h"

#include <cstdint>
#include <string>
#include <vector>

// A TrueType font rendered once into a square atlas texture, drawn from it
// with line feeds and word wrapping. Needs the OpenGL context; the atlas
// joins `objects`, which must outlive the font.
class OpenGLFont {
  public:
    // Looks for fileName in the system font folders, then in "fonts" beside
    // the executable. loaded() tells whether it worked.
    OpenGLFont(const std::string& fileName, float pointSize, GLObjectList& objects);
    // From an atlas rendered already, telling its messages now.
    OpenGLFont(FontAtlas atlas, GLObjectList& objects);

    bool loaded() const { return isLoaded; }
    float lineHeight() const { return height; }
    std::int32_t atlasSide() const { return side; }
    const std::vector<GlyphInfo>& glyphs() const { return glyphRecords; }
    // The atlas's texture name under the current context.
    std::uint32_t atlasTexture() const { return objectList.name(atlasObject); }

    void drawText(const std::string& text, float x, float y, float lineWidth, float scale, float r,
                  float g, float b, float a) const;

    // The path the search finds for a font file name, empty when none.
    static std::string findFile(const std::string& fileName);

  private:
    void drawGlyph(const GlyphInfo& glyph, float x, float y, float scale, float r, float g, float b,
                   float a) const;

    const GLObjectList& objectList;
    GLObjectList::Id atlasObject = 0;
    std::vector<GlyphInfo> glyphRecords;
    std::int32_t side = 0;
    float height = 0.0f;
    bool isLoaded = false;
};
