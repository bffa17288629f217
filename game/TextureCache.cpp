/*
 * Keeps one list of textures and fonts for the drawer in use, looked up by name and a number that
 * tells the kinds apart. Each request goes through Cache::find first, which also switches to a new
 * drawer and carries out queued deletions; on a miss the resource is made and added to the list.
 * Adding relies on that earlier find, since it is what ties the list to the current drawer.
 * Releasing only queues a handle, because no drawer is at hand at that moment.
 */
#include "game/TextureCache.h"

#include "assets/EmbeddedAssets.h"
#include "render/ImageLoader.h"
#include "render/gl/OpenGLDrawer.h"

#include <string>
#include <vector>

namespace {
struct Entry {
    std::string name;
    float size; // the point size of a font; -1 for a texture, -2 for pixel art, -3 made
    std::uint32_t handle;
};

// Handles belong to the drawer that made them: another drawer (a test's)
// starts the cache afresh.
struct Cache {
    const Drawer* owner = nullptr;
    std::vector<Entry> entries;
    std::vector<Drawer::TextureHandle> released;

    // The returned pointer points into the vector, so it holds only until an entry is added or
    // erased; callers copy the handle out at once.
    const Entry* find(Drawer& drawer, std::string_view name, float size)
    {
        if (owner != &drawer) {
            owner = &drawer;
            entries.clear();
            // Queued handles are forgotten rather than deleted here, because the new drawer could
            // use the same numbers for textures of its own.
            released.clear();
        }
        for (Drawer::TextureHandle handle : released)
            drawer.deleteTexture(handle);
        released.clear();
        // Comparing floats exactly works because the kinds are fixed literals and a font is found
        // again only under the very size it was stored with. The negative kinds cannot meet a
        // positive point size.
        for (const Entry& entry : entries)
            if (entry.size == size && entry.name == name) return &entry;
        return nullptr;
    }
};

Cache& cache()
{
    static Cache instance;
    return instance;
}

constexpr float madeKind = -3.0f;

Drawer::TextureHandle upload(Drawer& drawer, const DecodedImage& image, bool pixelArt)
{
    // The OpenGL drawer filters by a flag of its own; other drawers (the
    // tests' recording one) have no filtering to choose.
    auto* gl = dynamic_cast<OpenGLDrawer*>(&drawer);
    // Smoothing is a setting of the whole drawer, so it is off only while this texture is created.
    // It is then set to true, not to its former value.
    if (pixelArt && gl) gl->setSmoothTextures(false);
    const Drawer::TextureHandle handle =
        drawer.createTexture(image.pixels, image.width, image.height);
    if (pixelArt && gl) gl->setSmoothTextures(true);
    return handle;
}

DecodedImage decode(std::string_view imageName)
{
    const EmbeddedAsset asset = embeddedAsset(std::string(imageName));
    if (asset.data == nullptr || asset.size == 0) return {};
    return ImageLoader().loadFromMemory(asset.data, asset.size);
}
} // namespace

Drawer::TextureHandle TextureCache::texture(Drawer& drawer, std::string_view imageName,
                                            bool pixelArt)
{
    const float kind = pixelArt ? -2.0f : -1.0f;
    if (const Entry* entry = cache().find(drawer, imageName, kind)) return entry->handle;
    // Decoding happens only after a miss. textureFrom then looks the name up again, as it is also
    // called directly.
    return textureFrom(drawer, imageName, pixelArt, decode(imageName));
}

Drawer::TextureHandle TextureCache::textureFrom(Drawer& drawer, std::string_view imageName,
                                                bool pixelArt, DecodedImage decoded)
{
    const float kind = pixelArt ? -2.0f : -1.0f;
    if (const Entry* entry = cache().find(drawer, imageName, kind)) {
        delete[] decoded.pixels;
        return entry->handle;
    }
    const Drawer::TextureHandle handle = upload(drawer, decoded, pixelArt);
    // Stored whatever the handle is, so an image that is missing is not looked for again on every
    // request.
    cache().entries.push_back({std::string(imageName), kind, handle});
    return handle;
}

void TextureCache::release(std::string_view imageName, bool pixelArt)
{
    // The flag must match the one the texture was requested with, or nothing is found. Made
    // textures and fonts have other kinds and cannot be released here.
    const float kind = pixelArt ? -2.0f : -1.0f;
    std::vector<Entry>& entries = cache().entries;
    for (auto entry = entries.begin(); entry != entries.end(); ++entry) {
        if (entry->size == kind && entry->name == imageName) {
            cache().released.push_back(entry->handle);
            entries.erase(entry);
            // Returning at once matters, as erase has invalidated the iterator.
            return;
        }
    }
}

Drawer::FontHandle TextureCache::font(Drawer& drawer, std::string_view fileName, float pointSize)
{
    if (const Entry* entry = cache().find(drawer, fileName, pointSize)) return entry->handle;
    const Drawer::FontHandle handle = drawer.loadFont(std::string(fileName), pointSize);
    cache().entries.push_back({std::string(fileName), pointSize, handle});
    return handle;
}

Drawer::FontHandle TextureCache::fontFrom(Drawer& drawer, std::string_view fileName,
                                          float pointSize, FontAtlas rendered)
{
    if (const Entry* entry = cache().find(drawer, fileName, pointSize)) return entry->handle;
    const Drawer::FontHandle handle = drawer.addFont(std::move(rendered));
    cache().entries.push_back({std::string(fileName), pointSize, handle});
    return handle;
}

const Drawer::TextureHandle* TextureCache::findMade(Drawer& drawer, std::string_view name)
{
    const Entry* entry = cache().find(drawer, name, madeKind);
    return entry ? &entry->handle : nullptr;
}

Drawer::TextureHandle TextureCache::keepMade(Drawer& drawer, std::string_view name,
                                             DecodedImage image)
{
    // Does not check for an existing entry: made() calls findMade just before, which also binds
    // the cache to this drawer. Calling this alone could file the handle under another drawer or
    // twice.
    const Drawer::TextureHandle handle = upload(drawer, image, true);
    cache().entries.push_back({std::string(name), madeKind, handle});
    return handle;
}
