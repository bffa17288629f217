#include "app/FirstFrameLoads.h"

#include "render/FontsAhead.h"
#include "render/GlyphPreload.h"
#include "render/ImagesAhead.h"

void FirstFrameLoads::begin(const StateFactory::FirstFrame& loads)
{
    begun = true;
    // The built-in glyphs are loaded first, before any frame.
    std::vector<std::string> images = GlyphPreload::imageNames();
    images.insert(images.end(), loads.images.begin(), loads.images.end());
    ImagesAhead::begin(images);
    if (loads.fonts.empty()) return;
    std::vector<FontsAhead::Request> fonts;
    for (const auto& [fileName, pointSize] : loads.fonts)
        fonts.push_back({fileName, pointSize});
    FontsAhead::begin(fonts);
}

std::size_t FirstFrameLoads::finish()
{
    if (!begun) return 0;
    begun = false;
    return ImagesAhead::finish() + FontsAhead::finish();
}
