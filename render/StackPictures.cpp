/*
 * Folds runs of neighbouring Rotated draws that share one transform into a single draw of a merged
 * picture. fold finds each run and rewrites it in place, leaving the list's length alone; picture
 * looks the run up by its images and colours, or composes it in memory and has the maker turn it
 * into a texture. A new picture is learned into the same texel store that fold consults, and
 * forget drops a picture from both places together.
 */
#include "render/StackPictures.h"

#include "render/Drawer.h"

#include <algorithm>

namespace {
// Kept pictures, at most; other stacks are drawn image by image.
constexpr std::size_t pictureLimit = 32;

unsigned char channelByte(float value)
{
    const float clamped = value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value);
    // Rounds to the nearest step: 0.5 gives 127.5 + 0.5, so 128.
    return static_cast<unsigned char>(clamped * 255.0f + 0.5f);
}

bool sameTransform(const RecordedDraw& a, const RecordedDraw& b)
{
    // The first seven numbers are position, angle, pivot and scales; they must match exactly, or
    // the images' texels would not line up.
    return std::equal(a.v, a.v + 7, b.v);
}
} // namespace

void StackPictures::fold(std::vector<RecordedDraw>& draws, TextureTexels& texels)
{
    auto foldable = [&](const RecordedDraw& d, const TexelMap* first) {
        // The texels are looked up only for the few draws that may fold.
        if (d.kind != RecordedDraw::Rotated || d.blend != Drawer::Alpha || !(d.colour[3] >= 1.0f))
            return false;
        const TexelMap* map = texels.map(d.texture);
        // Sizes must match the first image's, because picture merges the layers with one texel
        // index.
        return map != nullptr && map->whiteOrClear() && !map->linear() &&
               (first == nullptr ||
                (map->width() == first->width() && map->height() == first->height()));
    };
    for (std::size_t i = 0; i < draws.size(); ++i) {
        if (!foldable(draws[i], nullptr)) continue;
        const TexelMap* first = texels.map(draws[i].texture);
        std::size_t end = i + 1;
        while (end < draws.size() && foldable(draws[end], first) &&
               sameTransform(draws[i], draws[end]))
            ++end;
        if (end - i < 2) continue;
        // On 0 the run stays as it is, and the search goes on from its second draw.
        const Handle stack = picture(draws, i, end - i, texels);
        if (stack == 0) continue;
        RecordedDraw& top = draws[i];
        top.texture = stack;
        std::fill(top.colour, top.colour + 4, 1.0f);
        for (std::size_t k = i + 1; k < end; ++k)
            draws[k].kind = RecordedDraw::Skipped;
        i = end - 1;
    }
}

StackPictures::Handle StackPictures::picture(const std::vector<RecordedDraw>& draws,
                                             std::size_t first, std::size_t count,
                                             TextureTexels& texels)
{
    // Two entries an image, bottom image first: its handle, then its colour as 0xRRGGBB, so (1,
    // 0.5, 0) gives 0xFF8000.
    key.clear();
    for (std::size_t i = first; i < first + count; ++i) {
        const RecordedDraw& d = draws[i];
        key.push_back(d.texture);
        key.push_back(std::uint32_t(channelByte(d.colour[0])) << 16 |
                      std::uint32_t(channelByte(d.colour[1])) << 8 | channelByte(d.colour[2]));
    }
    const auto found = pictures.find(key);
    if (found != pictures.end()) return found->second;
    if (pictures.size() >= pictureLimit) return 0;
    const TexelMap& base = *texels.map(draws[first].texture);
    const std::uint32_t w = base.width(), h = base.height();
    const std::size_t size = std::size_t(w) * h * 4;
    auto* pixels = new unsigned char[size]();
    for (std::size_t i = 0; i < count; ++i) {
        const std::vector<unsigned char>& layer = texels.map(key[2 * i])->pixels();
        const std::uint32_t rgb = key[2 * i + 1];
        const unsigned char bytes[4] = {static_cast<unsigned char>(rgb >> 16),
                                        static_cast<unsigned char>(rgb >> 8),
                                        static_cast<unsigned char>(rgb), 255};
        // Later layers overwrite earlier ones, so the topmost opaque texel wins; texels that no
        // layer covers keep the zeros of the allocation.
        for (std::size_t t = 0; t < size; t += 4)
            if (layer[t + 3] == 255) std::copy(bytes, bytes + 4, pixels + t);
    }
    // Box and map are read before make is called, since it takes over the array.
    const ContentBox box = ContentBox::of(pixels, w, h, false);
    TexelMap map(pixels, w, h, false);
    const Handle stack = make(pixels, w, h);
    if (stack == 0) return 0;
    texels.learn(stack, box, std::move(map));
    pictures[key] = stack;
    return stack;
}

std::vector<StackPictures::Handle> StackPictures::forget(Handle handle, TextureTexels& texels)
{
    std::vector<Handle> gone;
    for (auto it = pictures.begin(); it != pictures.end();) {
        bool uses = false;
        // Steps by two to compare handles only; a colour entry could equal a handle by chance.
        for (std::size_t i = 0; i < it->first.size(); i += 2)
            uses = uses || it->first[i] == handle;
        if (uses) {
            texels.forget(it->second);
            gone.push_back(it->second);
            it = pictures.erase(it);
        } else {
            ++it;
        }
    }
    return gone;
}
