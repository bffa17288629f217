/*
 * Keeps one program-wide store of images decoded in advance: begin queues names with the function
 * that decodes them, take hands one result to the caller, and finish ends the work.
 */
#include "render/ImagesAhead.h"

#include "assets/EmbeddedAssets.h"
#include "platform/MadeAhead.h"

#include <memory>

namespace {
// A decoded image that frees its pixels unless they are handed on.
struct HeldImage {
    // Owns the array until take releases it, so an image nobody collects is still freed.
    std::unique_ptr<unsigned char[]> pixels;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
};

MadeAhead<std::string, HeldImage>& images()
{
    static MadeAhead<std::string, HeldImage> store;
    return store;
}
} // namespace

void ImagesAhead::begin(const std::vector<std::string>& embeddedNames)
{
    images().begin(embeddedNames, [](const std::string& name) {
        const EmbeddedAsset asset = embeddedAsset(name);
        DecodedImage image;
        if (asset.data && asset.size > 0)
            image = ImageLoader().loadFromMemory(asset.data, asset.size);
        // An asset that is absent or does not decode gives null pixels here, so a taken image
        // still needs its pixels tested.
        return HeldImage{std::unique_ptr<unsigned char[]>(image.pixels), image.width, image.height};
    });
}

std::optional<DecodedImage> ImagesAhead::take(const std::string& embeddedName)
{
    std::optional<HeldImage> held = images().take(embeddedName);
    if (!held) return std::nullopt;
    // From here the caller must delete[] the pixels.
    return DecodedImage{held->pixels.release(), held->width, held->height};
}

std::size_t ImagesAhead::finish()
{
    return images().finish();
}
