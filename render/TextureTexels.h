#pragma once

#include "render/ContentBox.h"
#include "render/TexelMap.h"

#include <cstdint>
#include <unordered_map>

// What the pixels of each texture showed when it was made, by handle: its
// texel map, and its content box where that is less than the whole image.
class TextureTexels {
  public:
    using Handle = std::uint32_t;

    void learn(Handle handle, const ContentBox& box, TexelMap texels);
    void forget(Handle handle);
    // Null for a texture made without known pixels.
    const TexelMap* map(Handle handle) const;
    // Null where every texel may show.
    const ContentBox* contentBox(Handle handle) const;

  private:
    std::unordered_map<Handle, ContentBox> boxes;
    std::unordered_map<Handle, TexelMap> maps;
};
