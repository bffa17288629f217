/*
 * Takes in pixel buffers, uploads them as GL textures and keeps a record of each one's size and
 * used share. Ordinary images go into the registry under a handle, and the plan learns their
 * contents; glyph images live in a fixed set of slots outside it. Pixel buffers handed in are
 * owned here and freed on rejection as well as after upload. Deleting a texture or replacing a
 * glyph first draws what was kept, because those draws may still use the old image.
 */
#include "render/gl/OpenGLDrawer.h"

#include "render/TextureWidening.h"
#include "render/gl/GLTexture.h"

#include <GL/glew.h>

#include <utility>
#include <vector>

// Textures: the registry, the built-in glyph images and their placeholders.

namespace {
constexpr std::uint32_t placeholderSide = 16;
constexpr std::uint32_t maxRecordSide = 0xFFFF;
} // namespace

void OpenGLDrawer::fillGlyphPlaceholders()
{
    std::vector<unsigned char> white(placeholderSide * placeholderSide * 4, 255);
    for (TextureRecord& glyph : glyphs) {
        // Linear whatever the smooth flag says: a white square looks the same.
        const std::uint32_t name =
            GLTexture::upload(white.data(), placeholderSide, placeholderSide,
                              GLTexture::Filter::Linear, GLTexture::Wrap::Repeat);
        objects.deleteTexture(glyph.object);
        glyph = {objects.add(GLObjectList::Kind::Glyph, name), placeholderSide, placeholderSide,
                 1.0f, 1.0f};
    }
}

Drawer::TextureHandle OpenGLDrawer::createTexture(unsigned char* pixels, std::uint32_t width,
                                                  std::uint32_t height)
{
    // The value 0 is the handle for no texture, returned for refused input.
    if (pixels == nullptr) return 0;
    // The record keeps the size in 16 bits; a larger image cannot be described.
    if (width > maxRecordSide || height > maxRecordSide) {
        delete[] pixels;
        return 0;
    }
    // The box and the texel map are read before the upload, because uploadTexture takes over the
    // buffer and pixels must not be touched afterwards.
    const ContentBox box = ContentBox::of(pixels, width, height, smoothTextures);
    TexelMap texels(pixels, width, height, smoothTextures);
    const TextureHandle handle =
        uploadTexture(pixels, width, height, smoothTextures, GLObjectList::Kind::Texture);
    // This has to wait for the upload, which produces the handle the plan files them under.
    plan.learn(handle, box, std::move(texels));
    return handle;
}

Drawer::TextureHandle OpenGLDrawer::uploadTexture(unsigned char* pixels, std::uint32_t width,
                                                  std::uint32_t height, bool smooth,
                                                  GLObjectList::Kind kind)
{
    const TextureWidening::Result wide = TextureWidening::widen(pixels, width, height);
    const std::uint32_t name =
        GLTexture::upload(wide.pixels, std::int32_t(wide.width), std::int32_t(wide.height),
                          smooth ? GLTexture::Filter::Linear : GLTexture::Filter::Nearest,
                          GLTexture::Wrap::ClampToEdge);
    delete[] wide.pixels;
    // The record keeps the size before widening, so sprites are drawn at the image's own size,
    // while maxS and maxT limit sampling to the part it fills.
    return textures.add({objects.add(kind, name), std::uint16_t(width), std::uint16_t(height),
                         wide.maxS, wide.maxT});
}

void OpenGLDrawer::deleteTexture(TextureHandle handle)
{
    resolveFrame();
    // An off-screen framebuffer keeps its image after the handle goes.
    const TextureRecord* record = boundTexture(handle);
    if (record == nullptr) return;
    // The GL object is released while the record can still be read; removing the handle first
    // would lose track of it.
    objects.deleteTexture(record->object);
    textures.remove(handle);
    // Stack pictures made of it go with it.
    for (const TextureHandle stack : plan.forget(handle)) {
        // The picture may already be gone from the registry, so its object is released just when a
        // record is found.
        if (const TextureRecord* picture = textures.find(stack))
            objects.deleteTexture(picture->object);
        textures.remove(stack);
    }
    forgetStill();
}

void OpenGLDrawer::setSmoothTextures(bool smooth)
{
    // Read when an image is uploaded; textures already made keep the filter they were given.
    smoothTextures = smooth;
}

std::uint32_t OpenGLDrawer::textureName(Drawer::TextureHandle handle)
{
    const TextureRecord* record = textures.find(handle);
    // An unknown handle gives 0, which GL takes as no texture, so callers can bind the result
    // without a test.
    return record ? objects.name(record->object) : 0;
}

void OpenGLDrawer::setGlyphTexture(std::uint32_t slot, unsigned char* pixels, std::uint32_t side)
{
    if (pixels == nullptr) return;
    resolveFrame(); // the kept text is drawn with the glyphs it was given
    if (slot >= glyphs.size() || side == 0 || side > maxRecordSide) {
        delete[] pixels;
        return;
    }
    const TextureWidening::GlyphResult wide = TextureWidening::widenGlyph(pixels, side);
    // One padding value serves all slots and feeds glyphAdvance. An image that reports none leaves
    // the earlier value in place.
    if (wide.pad != 0) glyphPad = wide.pad;
    const std::uint32_t name =
        GLTexture::upload(wide.pixels, std::int32_t(wide.side), std::int32_t(wide.side),
                          smoothTextures ? GLTexture::Filter::Linear : GLTexture::Filter::Nearest,
                          GLTexture::Wrap::Repeat);
    forgetStill();
    objects.deleteTexture(glyphs[slot].object);
    // The widened side is stored with a full 1.0 share, as drawGlyph maps the whole texture onto
    // its square.
    glyphs[slot] = {objects.add(GLObjectList::Kind::Glyph, name), std::uint16_t(wide.side),
                    std::uint16_t(wide.side), 1.0f, 1.0f};
    delete[] wide.pixels;
}
