/*
 * Turns a font file into one square texture holding its glyphs and draws text as one textured quad
 * per glyph. The constructor looks the file up and buildAtlas renders, packs and uploads the
 * characters; isLoaded is set only at the end of that, and drawText does nothing without it. Glyph
 * records stand in the order of FontCharacterSet, so the indices that TextLayout returns select
 * them directly. Building and drawing both call OpenGL, so a context must be current.
 */
#include "render/OpenGLFont.h"

#include "platform/BoundedFile.h"
#include "platform/FilePath.h"
#include "render/FontAtlasLayout.h"
#include "render/FontCharacterSet.h"
#include "render/GLQuad.h"
#include "render/GLTexture.h"
#include "render/TextLayout.h"
#include "render/TtfGuard.h"

#include <GL/glew.h>
#include <SDL.h>
#include <SDL_ttf.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <iostream>

namespace {
// A rendered glyph as tightly packed RGBA, whatever channel layout SDL_ttf
// chose for its surface.
std::vector<unsigned char> rgbaOf(SDL_Surface* surface)
{
    // An empty result stands for "no image": the surface is not 32 bits per pixel, or it could not
    // be locked.
    std::vector<unsigned char> out;
    const SDL_PixelFormat* f = surface->format;
    if (f->BytesPerPixel != 4 || SDL_LockSurface(surface) != 0) return out;
    out.resize(std::size_t(surface->w) * surface->h * 4);
    for (int row = 0; row < surface->h; ++row) {
        // Rows are stepped by pitch, since a surface may pad them; the output has no padding.
        const auto* in = reinterpret_cast<const Uint32*>(
            static_cast<const unsigned char*>(surface->pixels) + std::size_t(row) * surface->pitch);
        unsigned char* px = out.data() + std::size_t(row) * surface->w * 4;
        for (int column = 0; column < surface->w; ++column, px += 4) {
            const Uint32 v = in[column];
            px[0] = Uint8((v & f->Rmask) >> f->Rshift);
            px[1] = Uint8((v & f->Gmask) >> f->Gshift);
            px[2] = Uint8((v & f->Bmask) >> f->Bshift);
            // Without an alpha mask the surface has no transparency to read, so the pixel counts
            // as opaque.
            px[3] = f->Amask ? Uint8((v & f->Amask) >> f->Ashift) : 255;
        }
    }
    SDL_UnlockSurface(surface);
    return out;
}
} // namespace

// The data directory's fonts folder is tried last, so a system font of the same file name wins.
// Returns an empty string when no folder has the file.
std::string OpenGLFont::findFile(const std::string& fileName)
{
    std::vector<FilePath> folders = FilePath::systemFontDirectories();
    folders.push_back(FilePath::dataDirectory().child("fonts"));
    for (const FilePath& folder : folders) {
        const FilePath candidate = folder.child(fileName);
        if (candidate.isFile()) return candidate.str();
    }
    return {};
}

OpenGLFont::OpenGLFont(const std::string& fileName, float pointSize)
{
    TtfGuard::ensureStarted();
    const FilePath path(findFile(fileName));
    if (!path.exists()) {
        std::cout << "OpenGLFont: Could not find font: " << fileName << std::endl;
        return;
    }
    buildAtlas(path.str(), fileName, pointSize);
}

void OpenGLFont::buildAtlas(const std::string& path, const std::string& fileName, float pointSize)
{
    // Read bounded into memory: the font library would block on a FIFO and
    // read a device without end. The bytes outlive the font, closed below.
    const BoundedFile file = BoundedFile::read(path, BoundedFile::imageLimit);
    if (file.wasRefused()) {
        std::cout << "OpenGLFont: Not reading font " << path << ": " << file.reason << std::endl;
        return;
    }
    TTF_Font* font = nullptr;
    // The stream reads straight from file.contents without copying. The argument 1 hands the
    // stream to SDL_ttf, which closes it along with the font. The point size is cut to a whole
    // number: 12.7 opens as 12.
    if (TtfGuard::started() && file.wasRead() && !file.contents.empty()) {
        SDL_RWops* stream = SDL_RWFromConstMem(file.contents.data(), int(file.contents.size()));
        if (stream != nullptr) font = TTF_OpenFontRW(stream, 1, int(pointSize));
    }
    if (font == nullptr) {
        std::cout << "OpenGLFont: Could not load font: " << fileName << std::endl;
        return;
    }

    const std::string_view set = FontCharacterSet::characters();
    // metrics and images run parallel to the character set: entry i of each belongs to set[i].
    std::vector<FontAtlasLayout::Metrics> metrics(set.size());
    std::vector<std::vector<unsigned char>> images(set.size());
    const SDL_Color white = {255, 255, 255, 0};
    for (std::size_t i = 0; i < set.size(); ++i) {
        FontAtlasLayout::Metrics& m = metrics[i];
        // Going through unsigned char keeps bytes above 127 from being sign-extended where char is
        // signed: 0xE9 stays 233 instead of becoming 65513.
        const Uint16 ch = static_cast<unsigned char>(set[i]);
        TTF_GlyphMetrics(font, ch, &m.minX, &m.maxX, &m.minY, &m.maxY, &m.advance);
        if (SDL_Surface* rendered = TTF_RenderGlyph_Blended(font, ch, white)) {
            images[i] = rgbaOf(rendered);
            // The image size is recorded only when pixels were obtained, so it never describes an
            // image that is absent.
            if (!images[i].empty()) {
                m.imageWidth = rendered->w;
                m.imageHeight = rendered->h;
            }
            SDL_FreeSurface(rendered);
        }
    }
    // The line skip and height have to be asked for before the font is closed.
    const FontAtlasLayout layout(metrics, TTF_FontLineSkip(font), TTF_FontHeight(font));
    TTF_CloseFont(font);

    side = layout.side();
    height = layout.lineHeight();
    // The background is white with alpha 0, not black: linear filtering at a glyph's edge then
    // mixes in no dark colour, and the all-white test below can succeed.
    std::vector<unsigned char> atlas(std::size_t(side) * side * 4);
    for (std::size_t i = 0; i < atlas.size(); i += 4) {
        atlas[i] = atlas[i + 1] = atlas[i + 2] = 255;
        atlas[i + 3] = 0;
    }
    for (std::size_t i = 0; i < layout.placements().size(); ++i) {
        const FontAtlasLayout::Placement& p = layout.placements()[i];
        // A character without an image still gets its record; leaving it out would shift the index
        // of every later character.
        glyphRecords.push_back(p.info);
        if (!images[i].empty())
            FontAtlasLayout::paste(atlas.data(), side, images[i].data(), metrics[i].imageWidth * 4,
                                   metrics[i].imageWidth, metrics[i].imageHeight, p.pasteX,
                                   p.pasteY);
    }

    // White glyphs keep only their alpha: a quarter of the memory, and the
    // same colour under modulation, since white times the colour is the colour.
    bool allWhite = true;
    for (std::size_t i = 0; i < atlas.size() && allWhite; i += 4)
        allWhite = atlas[i] == 255 && atlas[i + 1] == 255 && atlas[i + 2] == 255;
    if (allWhite) {
        std::vector<unsigned char> alpha(std::size_t(side) * side);
        for (std::size_t i = 0; i < alpha.size(); ++i)
            alpha[i] = atlas[i * 4 + 3];
        // Swapping with an empty vector releases the memory before the upload, which clear() need
        // not do. For a side of 512 that is 1 MiB of RGBA against 256 KiB of alpha.
        std::vector<unsigned char>().swap(atlas);
        texture = GLTexture::uploadAlpha(alpha.data(), side, side);
    } else {
        texture = GLTexture::upload(atlas.data(), side, side, GLTexture::Filter::Linear,
                                    GLTexture::Wrap::Repeat);
    }
    isLoaded = true;
}

// Draws one glyph with y as the top of its quad. Texture coordinates are atlas pixels divided by
// the side: with side 256, x 64 and width 16 give 0.25 to 0.3125. The quad takes height + 2 atlas
// rows and is as many units high times scale, so height 20 at scale 1.5 spreads 22 rows over 33
// units.
void OpenGLFont::drawGlyph(const GlyphInfo& glyph, float x, float y, float scale, float r, float g,
                           float b, float a) const
{
    const float s = float(side);
    const float left = glyph.x / s;
    const float right = (glyph.x + glyph.width) / s;
    const float top = glyph.y / s;
    const float bottom = (glyph.y + height + 2.0f) / s;
    const float x0 = x + glyph.xOffset;
    const float x1 = x0 + glyph.width * scale;
    const float y1 = y + (height + 2.0f) * scale;

    glBindTexture(GL_TEXTURE_2D, texture);
    glColor4f(r, g, b, a);
    glBegin(GL_QUADS);
    GLQuad::textured(x0, y, x1, y1, left, top, right, bottom);
    glEnd();
    // Binding and colour are lasting OpenGL state; resetting them keeps this glyph's texture and
    // tint out of later draws.
    glBindTexture(GL_TEXTURE_2D, 0);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
}

void OpenGLFont::drawText(const std::string& text, float x, float y, float lineWidth, float scale,
                          float r, float g, float b, float a) const
{
    if (!isLoaded) return;
    // The advances go in unscaled because the layout multiplies them by scale itself. Bytes
    // outside the set yield no placed glyph, so the indices used below are real records.
    std::vector<float> advances;
    advances.reserve(glyphRecords.size());
    for (const GlyphInfo& glyph : glyphRecords)
        advances.push_back(glyph.advance);
    for (const TextLayout::PlacedGlyph& placed :
         TextLayout::layout(text, advances, lineWidth, scale, height))
        drawGlyph(glyphRecords[std::size_t(placed.index)], x + placed.x, y + placed.y, scale, r, g,
                  b, a);
}
