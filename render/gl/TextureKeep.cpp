/*
 * Reads textures back into memory under the old context and uploads them as new objects under the
 * next one. The map is keyed by the old OpenGL name, so keep must run while that name is still
 * valid, and remake is given the same old name later.
 */
#include "render/gl/TextureKeep.h"

#include <GL/glew.h>

namespace {
bool isAlphaFormat(GLint format)
{
    // Either the unsized or the sized alpha format may be reported; anything else is read back as
    // RGBA.
    return format == GL_ALPHA || format == GL_ALPHA8;
}
} // namespace

void TextureKeep::keep(std::uint32_t name)
{
    if (name == 0 || kept.count(name) != 0 || glIsTexture(name) != GL_TRUE) return;
    Kept copy;
    glBindTexture(GL_TEXTURE_2D, name);
    GLint value = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &value);
    copy.width = value;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &value);
    copy.height = value;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &value);
    copy.internalFormat = value;
    copy.alphaOnly = isAlphaFormat(value);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &copy.minFilter);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &copy.magFilter);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &copy.wrapS);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, &copy.wrapT);
    const std::size_t texel = copy.alphaOnly ? 1 : 4;
    // A 3 x 2 image takes 6 bytes as alpha and 24 as RGBA.
    copy.pixels.resize(std::size_t(copy.width) * std::size_t(copy.height) * texel);
    // Rows are packed tightly to fit that size. The default alignment of 4 would pad a 3-byte
    // alpha row and write past the buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    if (!copy.pixels.empty())
        glGetTexImage(GL_TEXTURE_2D, 0, copy.alphaOnly ? GL_ALPHA : GL_RGBA, GL_UNSIGNED_BYTE,
                      copy.pixels.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    kept.emplace(name, std::move(copy));
}

std::uint32_t TextureKeep::remake(std::uint32_t name) const
{
    const auto found = kept.find(name);
    if (found == kept.end()) return 0;
    const Kept& copy = found->second;
    GLuint made = 0;
    // Each call makes another object, which the caller then owns; the copy stays in the map.
    glGenTextures(1, &made);
    glBindTexture(GL_TEXTURE_2D, made);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, copy.internalFormat, copy.width, copy.height, 0,
                 copy.alphaOnly ? GL_ALPHA : GL_RGBA, GL_UNSIGNED_BYTE,
                 copy.pixels.empty() ? nullptr : copy.pixels.data());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // A new object starts with OpenGL's default filters and wrapping, so the kept ones are set
    // again.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, copy.minFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, copy.magFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, copy.wrapS);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, copy.wrapT);
    glBindTexture(GL_TEXTURE_2D, 0);
    return made;
}

std::int32_t TextureKeep::width(std::uint32_t name) const
{
    const auto found = kept.find(name);
    return found == kept.end() ? 0 : found->second.width;
}
