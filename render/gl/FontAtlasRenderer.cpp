/*
 * Turns a font file into one square texture plus the placement of each character. The file is
 * found by name and read into memory, then every character of the set is rendered to its own RGBA
 * image while a mutex is held. The layout is computed from the collected metrics, the images are
 * pasted at its positions, and the result shrinks to one byte a texel when only alpha varies.
 * Failures return early with a message, before loaded is set.
 */
#include "render/gl/FontAtlasRenderer.h"

#include "platform/BoundedFile.h"
#include "platform/FilePath.h"
#include "render/FontAtlasLayout.h"
#include "render/FontCharacterSet.h"
#include "render/gl/TtfGuard.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <mutex>

namespace {
// SDL_ttf shares one FreeType library among all its fonts, which allows one
// font opened, rendered or closed at a time.
std::mutex rendering;

// A rendered glyph as tightly packed RGBA, whatever channel layout SDL_ttf
// chose for its surface.
std::vector<unsigned char> rgbaOf(SDL_Surface* surface)
{
    std::vector<unsigned char> out;
    const SDL_PixelFormat* f = surface->format;
    // An empty result stands for a surface that is not 32-bit or cannot be locked; the caller then
    // treats the glyph as having no image.
    if (f->BytesPerPixel != 4 || SDL_LockSurface(surface) != 0) return out;
    out.resize(std::size_t(surface->w) * surface->h * 4);
    for (int row = 0; row < surface->h; ++row) {
        // Rows are stepped by pitch, which may be larger than w * 4; the output has no such gap.
        const auto* in = reinterpret_cast<const Uint32*>(
            static_cast<const unsigned char*>(surface->pixels) + std::size_t(row) * surface->pitch);
        unsigned char* px = out.data() + std::size_t(row) * surface->w * 4;
        for (int column = 0; column < surface->w; ++column, px += 4) {
            const Uint32 v = in[column];
            // With an Rmask of 0x00FF0000 and an Rshift of 16, the pixel 0x80FF0000 gives red 255.
            px[0] = Uint8((v & f->Rmask) >> f->Rshift);
            px[1] = Uint8((v & f->Gmask) >> f->Gshift);
            px[2] = Uint8((v & f->Bmask) >> f->Bshift);
            // A surface without an alpha channel counts as opaque.
            px[3] = f->Amask ? Uint8((v & f->Amask) >> f->Ashift) : 255;
        }
    }
    SDL_UnlockSurface(surface);
    return out;
}

void renderInto(FontAtlas& atlas, const std::string& path, const std::string& fileName,
                float pointSize);
} // namespace

std::string FontAtlasRenderer::findFile(const std::string& fileName)
{
    std::vector<FilePath> folders = FilePath::systemFontDirectories();
    folders.push_back(FilePath::dataDirectory().child("fonts"));
    // The first match wins, so a system font hides one of the same name in the data directory.
    for (const FilePath& folder : folders) {
        const FilePath candidate = folder.child(fileName);
        if (candidate.isFile()) return candidate.str();
    }
    return {};
}

FontAtlas FontAtlasRenderer::render(const std::string& fileName, float pointSize)
{
    TtfGuard::ensureStarted();
    FontAtlas atlas;
    const FilePath path(findFile(fileName));
    if (!path.exists()) {
        atlas.messages = "OpenGLFont: Could not find font: " + fileName + "\n";
        return atlas;
    }
    renderInto(atlas, path.str(), fileName, pointSize);
    return atlas;
}

namespace {
void renderInto(FontAtlas& atlas, const std::string& path, const std::string& fileName,
                float pointSize)
{
    // Read bounded into memory: the font library would block on a FIFO and
    // read a device without end. The bytes outlive the font, closed below.
    const BoundedFile file = BoundedFile::read(path, BoundedFile::imageLimit);
    if (file.wasRefused()) {
        atlas.messages = "OpenGLFont: Not reading font " + path + ": " + file.reason + "\n";
        return;
    }
    // Taken after the file is read, so a slow disk does not hold up another thread's rendering. It
    // is held until the function returns, which covers the early return below and the closing of
    // the font.
    const std::lock_guard<std::mutex> hold(rendering);
    TTF_Font* font = nullptr;
    // A library that did not start, a failed read and an empty file all leave font null and share
    // the message below.
    if (TtfGuard::started() && file.wasRead() && !file.contents.empty()) {
        SDL_RWops* stream = SDL_RWFromConstMem(file.contents.data(), int(file.contents.size()));
        // The 1 makes SDL_ttf close the stream itself. The size loses its fraction: 12.9 opens at
        // 12.
        if (stream != nullptr) font = TTF_OpenFontRW(stream, 1, int(pointSize));
    }
    if (font == nullptr) {
        atlas.messages = "OpenGLFont: Could not load font: " + fileName + "\n";
        return;
    }

    const std::string_view set = FontCharacterSet::characters();
    // Metrics, images and the layout's placements share one index, the character's position in the
    // set.
    std::vector<FontAtlasLayout::Metrics> metrics(set.size());
    std::vector<std::vector<unsigned char>> images(set.size());
    // Blended rendering puts this colour in the RGB channels and the glyph's coverage in alpha,
    // which is what lets the atlas pass the all-white test further down.
    const SDL_Color white = {255, 255, 255, 0};
    for (std::size_t i = 0; i < set.size(); ++i) {
        FontAtlasLayout::Metrics& m = metrics[i];
        // Going through unsigned char keeps characters above 127 positive: 0xE9 becomes 233, where
        // a signed char would widen to 65513.
        const Uint16 ch = static_cast<unsigned char>(set[i]);
        TTF_GlyphMetrics(font, ch, &m.minX, &m.maxX, &m.minY, &m.maxY, &m.advance);
        if (SDL_Surface* rendered = TTF_RenderGlyph_Blended(font, ch, white)) {
            images[i] = rgbaOf(rendered);
            // The image size is set only when there are pixels to paste; otherwise the character
            // keeps its metrics without an image.
            if (!images[i].empty()) {
                m.imageWidth = rendered->w;
                m.imageHeight = rendered->h;
            }
            SDL_FreeSurface(rendered);
        }
    }
    // Line skip and height come from the open font, so the layout must be built before the font is
    // closed.
    const FontAtlasLayout layout(metrics, TTF_FontLineSkip(font), TTF_FontHeight(font));
    TTF_CloseFont(font);

    const std::int32_t side = layout.side();
    atlas.side = side;
    atlas.lineHeight = layout.lineHeight();
    std::vector<unsigned char> texels(std::size_t(side) * side * 4);
    // The background is transparent white rather than black, so filtering at a glyph's edge does
    // not darken it, and untouched texels count as white below.
    for (std::size_t i = 0; i < texels.size(); i += 4) {
        texels[i] = texels[i + 1] = texels[i + 2] = 255;
        texels[i + 3] = 0;
    }
    for (std::size_t i = 0; i < layout.placements().size(); ++i) {
        const FontAtlasLayout::Placement& p = layout.placements()[i];
        atlas.glyphs.push_back(p.info);
        if (!images[i].empty())
            FontAtlasLayout::paste(texels.data(), side, images[i].data(), metrics[i].imageWidth * 4,
                                   metrics[i].imageWidth, metrics[i].imageHeight, p.pasteX,
                                   p.pasteY);
    }

    // One texel of another colour ends the scan and keeps the full RGBA atlas.
    bool allWhite = true;
    for (std::size_t i = 0; i < texels.size() && allWhite; i += 4)
        allWhite = texels[i] == 255 && texels[i + 1] == 255 && texels[i + 2] == 255;
    if (allWhite) {
        // Keeps each fourth byte only: a side of 256 needs 65536 bytes instead of 262144.
        atlas.pixels.resize(std::size_t(side) * side);
        for (std::size_t i = 0; i < atlas.pixels.size(); ++i)
            atlas.pixels[i] = texels[i * 4 + 3];
    } else {
        atlas.pixels = std::move(texels);
    }
    // Tells the reader of pixels whether a texel takes one byte or four.
    atlas.alphaOnly = allWhite;
    atlas.loaded = true;
}
} // namespace
