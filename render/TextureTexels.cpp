/*
 * Keeps two tables by texture handle, emptied together, whose lookups answer with null when there
 * is no entry.
 */
#include "render/TextureTexels.h"

#include <utility>

void TextureTexels::learn(Handle handle, const ContentBox& box, TexelMap texels)
{
    // No box is stored when it covers the whole image, so contentBox then answers null.
    if (!box.covers(texels.width(), texels.height())) boxes[handle] = box;
    maps[handle] = std::move(texels);
}

void TextureTexels::forget(Handle handle)
{
    boxes.erase(handle);
    maps.erase(handle);
}

const TexelMap* TextureTexels::map(Handle handle) const
{
    const auto found = maps.find(handle);
    return found == maps.end() ? nullptr : &found->second;
}

const ContentBox* TextureTexels::contentBox(Handle handle) const
{
    const auto found = boxes.find(handle);
    return found == boxes.end() ? nullptr : &found->second;
}
