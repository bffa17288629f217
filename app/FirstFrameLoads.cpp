#include "app/FirstFrameLoads.h"

#include "assets/EmbeddedAssets.h"
#include "platform/OrderedJobs.h"
#include "render/FontAtlasRenderer.h"
#include "render/LogicalScreen.h"
#include "render/TtfGuard.h"

#include <cstdint>
#include <memory>
#include <utility>

namespace {
// What `make` gives, made on the jobs' thread in its turn. A throw reaches
// whoever takes it.
template <typename Value, typename Make> std::future<Value> ahead(OrderedJobs& jobs, Make make)
{
    // Shared: a job is copied, the task is not.
    auto task = std::make_shared<std::packaged_task<Value()>>(std::move(make));
    std::future<Value> value = task->get_future();
    jobs.add([task](std::ostream&) { (*task)(); });
    return value;
}

std::future<DecodedImage> embedded(OrderedJobs& jobs, const char* name)
{
    return ahead<DecodedImage>(jobs, [name] {
        const EmbeddedAsset asset = embeddedAsset(name);
        return ImageLoader().loadFromMemory(asset.data, asset.size);
    });
}

void freeUntaken(std::future<DecodedImage>& image)
{
    if (!image.valid()) return;
    try {
        delete[] image.get().pixels;
    } catch (...) {
        // Never decoded: nothing to free.
    }
}
} // namespace

FirstFrameLoads::FirstFrameLoads()
    : images(std::make_unique<OrderedJobs>()), fonts(std::make_unique<OrderedJobs>())
{
    // The built-in glyphs first: they are placed before any frame.
    for (std::uint32_t slot = 0; slot < glyphs.size(); ++slot)
        glyphs[slot] = ahead<DecodedImage>(*images, [slot] { return GlyphPreload::decode(slot); });
    titleArtwork = embedded(*images, "title.png");
    titleSky = embedded(*images, "background.jpg");
    // Started here, so that its one message is told on this thread.
    TtfGuard::ensureStarted();
    storyFont = ahead<FontAtlas>(
        *fonts, [] { return FontAtlasRenderer::render(LogicalScreen::fontFile, 48); });
}

FirstFrameLoads::~FirstFrameLoads()
{
    images.reset();
    fonts.reset();
    for (std::future<DecodedImage>& glyph : glyphs)
        freeUntaken(glyph);
    freeUntaken(titleArtwork);
    freeUntaken(titleSky);
}

std::size_t FirstFrameLoads::untaken() const
{
    std::size_t count = titleArtwork.valid() + titleSky.valid() + storyFont.valid();
    for (const std::future<DecodedImage>& glyph : glyphs)
        count += glyph.valid();
    return count;
}
