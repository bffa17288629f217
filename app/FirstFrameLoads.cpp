#include "app/FirstFrameLoads.h"

#include "assets/EmbeddedAssets.h"
#include "platform/OrderedJobs.h"
#include "render/LogicalScreen.h"
#include "render/gl/FontAtlasRenderer.h"
#include "render/gl/TtfGuard.h"

#include <cstdint>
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

auto embedded(const char* name)
{
    return [name] {
        const EmbeddedAsset asset = embeddedAsset(name);
        return ImageLoader().loadFromMemory(asset.data, asset.size);
    };
}
} // namespace

template <typename Make> void FirstFrameLoads::begin(std::future<DecodedImage>& image, Make make)
{
    image = ahead<DecodedImage>(*imageJobs, std::move(make));
    images.push_back(&image);
}

template <typename Make> void FirstFrameLoads::begin(std::future<FontAtlas>& font, Make make)
{
    font = ahead<FontAtlas>(*fontJobs, std::move(make));
    fonts.push_back(&font);
}

FirstFrameLoads::FirstFrameLoads()
    : imageJobs(std::make_unique<OrderedJobs>()), fontJobs(std::make_unique<OrderedJobs>())
{
    // The built-in glyphs first: they are placed before any frame.
    for (std::uint32_t slot = 0; slot < glyphs.size(); ++slot)
        begin(glyphs[slot], [slot] { return GlyphPreload::decode(slot); });
    begin(titleArtwork, embedded("title.png"));
    begin(titleSky, embedded("background.jpg"));
    // Started here, so that its one message is told on this thread.
    TtfGuard::ensureStarted();
    begin(storyFont, [] { return FontAtlasRenderer::render(LogicalScreen::fontFile, 48); });
}

FirstFrameLoads::~FirstFrameLoads()
{
    imageJobs.reset();
    fontJobs.reset();
    for (std::future<DecodedImage>* image : images) {
        if (!image->valid()) continue;
        try {
            delete[] image->get().pixels;
        } catch (...) {
            // Never decoded: nothing to free.
        }
    }
}

std::size_t FirstFrameLoads::untaken() const
{
    std::size_t count = 0;
    for (const std::future<DecodedImage>* image : images)
        count += image->valid();
    for (const std::future<FontAtlas>* font : fonts)
        count += font->valid();
    return count;
}
