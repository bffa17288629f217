/*
 * Loads the four ring pictures once, checks that they can be merged, and paints them into a single
 * picture in given colours. The check and the painting share one lazily built Rings object, which
 * owns the decoded pixels until the program ends. The merge needs no blending, because the check
 * admits only texels that are wholly opaque or wholly clear.
 */
#include "game/RingStack.h"

#include "assets/EmbeddedAssets.h"

#include <cstring>

namespace {
constexpr std::array<const char*, 4> ringImages{"ring1.png", "ring2.png", "ring3.png", "ring4.png"};

// Owns the four pixel buffers and frees them in its destructor, so copying is deleted: a copy
// would free the same buffers twice.
struct Rings {
    std::array<DecodedImage, 4> images{};
    bool usable = true;

    Rings()
    {
        for (std::size_t i = 0; i < images.size(); ++i) {
            const EmbeddedAsset asset = embeddedAsset(ringImages[i]);
            if (asset.data && asset.size > 0)
                images[i] = ImageLoader().loadFromMemory(asset.data, asset.size);
            // The order of the tests matters: pixels are known to be present before whiteOrClear
            // reads them. One failure keeps usable false for good, though the remaining pictures
            // are still loaded.
            usable = usable && images[i].pixels != nullptr && images[i].width == images[0].width &&
                     images[i].height == images[0].height && whiteOrClear(images[i]);
        }
    }
    ~Rings()
    {
        for (DecodedImage& image : images)
            delete[] image.pixels;
    }
    Rings(const Rings&) = delete;
    Rings& operator=(const Rings&) = delete;

    static bool whiteOrClear(const DecodedImage& image)
    {
        const std::size_t bytes = std::size_t(image.width) * image.height * 4;
        for (std::size_t i = 0; i < bytes; i += 4) {
            const unsigned char* p = image.pixels + i;
            const bool white = p[0] == 255 && p[1] == 255 && p[2] == 255 && p[3] == 255;
            // A texel with alpha 0 passes whatever its colour bytes hold, since they are never
            // shown.
            if (!white && p[3] != 0) return false;
        }
        return true;
    }
};

const Rings& rings()
{
    static const Rings instance;
    return instance;
}

// The byte a colour channel is stored as in the window.
unsigned char channelByte(float value)
{
    const float clamped = value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value);
    // Adding 0.5 before the cast rounds to the nearest byte: 0.5 becomes 127.5 + 0.5 = 128, where
    // plain truncation would give 127.
    return static_cast<unsigned char>(clamped * 255.0f + 0.5f);
}
} // namespace

bool RingStack::possible()
{
    return rings().usable;
}

DecodedImage RingStack::picture(const std::array<Colour, 4>& colours)
{
    if (!possible()) return {};
    const Rings& all = rings();
    const std::uint32_t width = all.images[0].width, height = all.images[0].height;
    DecodedImage stack{new unsigned char[std::size_t(width) * height * 4], width, height};
    // Starts wholly clear, so texels that no ring covers stay at alpha 0.
    std::memset(stack.pixels, 0, std::size_t(width) * height * 4);
    // Runs from the bottom ring up, so a later ring overwrites an earlier one and the top opaque
    // ring wins.
    for (std::size_t ring = 0; ring < all.images.size(); ++ring) {
        const unsigned char bytes[4] = {channelByte(colours[ring].red),
                                        channelByte(colours[ring].green),
                                        channelByte(colours[ring].blue), 255};
        for (std::size_t i = 0; i < std::size_t(width) * height * 4; i += 4)
            if (all.images[ring].pixels[i + 3] == 255) std::memcpy(stack.pixels + i, bytes, 4);
    }
    return stack;
}
