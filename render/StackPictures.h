#pragma once

#include "render/RecordedDraw.h"
#include "render/TextureTexels.h"

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

// Images of pixel art, white where opaque and clear elsewhere, drawn one
// over another with one transform in opaque colours give each pixel the
// colour of the top image opaque there: one picture of them, drawn once in
// white, gives the same at a fraction of the fill. The pictures are kept by
// their images and colours, a few of them.
class StackPictures {
  public:
    using Handle = std::uint32_t;
    // Makes a texture of a picture (new[]-allocated RGBA, taken over) that is
    // sampled by the nearest texel; 0 when it cannot.
    using Maker =
        std::function<Handle(unsigned char* rgba, std::uint32_t width, std::uint32_t height)>;

    explicit StackPictures(Maker make) : make(std::move(make)) {}

    // Each run of stacked images among `draws` becomes one draw of their
    // picture, the first; the others are Skipped. A picture made now joins
    // `texels`.
    void fold(std::vector<RecordedDraw>& draws, TextureTexels& texels);
    // Forgets the pictures made with `handle`, and their texels, and returns
    // them for the caller to free.
    std::vector<Handle> forget(Handle handle, TextureTexels& texels);

  private:
    Handle picture(const std::vector<RecordedDraw>& draws, std::size_t first, std::size_t count,
                   TextureTexels& texels);

    Maker make;
    std::map<std::vector<std::uint32_t>, Handle> pictures;
    std::vector<std::uint32_t> key; // kept between frames, so that a frame allocates nothing
};
