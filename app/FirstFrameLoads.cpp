#include "app/FirstFrameLoads.h"

#include "render/FontsAhead.h"
#include "render/ImagesAhead.h"

void FirstFrameLoads::begin(const StateFactory::FirstFrame& loads)
{
    begun = true;
    if (!loads.images.empty()) ImagesAhead::begin(loads.images);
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
