#pragma once

#include <cstdint>
#include <map>
#include <vector>

// Copies of texture objects read back from OpenGL, so that a context that
// loses them (a window made again) can be given the same images again.
class TextureKeep {
  public:
    // Reads the texture object's first level and its sampling back; names
    // that are no texture are left out.
    void keep(std::uint32_t name);
    // A new texture object with the kept image under the current context;
    // 0 when the name was not kept.
    std::uint32_t remake(std::uint32_t name) const;
    // The kept image's size, 0 x 0 when the name was not kept.
    std::int32_t width(std::uint32_t name) const;
    std::size_t size() const { return kept.size(); }

  private:
    struct Kept {
        std::int32_t width = 0;
        std::int32_t height = 0;
        std::int32_t internalFormat = 0;
        bool alphaOnly = false;
        std::int32_t minFilter = 0;
        std::int32_t magFilter = 0;
        std::int32_t wrapS = 0;
        std::int32_t wrapT = 0;
        std::vector<unsigned char> pixels;
    };
    std::map<std::uint32_t, Kept> kept;
};
