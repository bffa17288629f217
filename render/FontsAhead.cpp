#include "render/FontsAhead.h"

#include "platform/MadeAhead.h"
#include "render/TtfGuard.h"

namespace {
MadeAhead<FontsAhead::Request, FontAtlas>& fonts()
{
    // SDL_ttf first, so that it is stopped only after this store is gone.
    TtfGuard::ensureStarted();
    static MadeAhead<FontsAhead::Request, FontAtlas> store;
    return store;
}
} // namespace

void FontsAhead::begin(const std::vector<Request>& requests)
{
    fonts().begin(requests, [](const Request& request) {
        return FontAtlas::make(request.fileName, request.pointSize);
    });
}

std::optional<FontAtlas> FontsAhead::take(const std::string& fileName, float pointSize)
{
    return fonts().take(Request{fileName, pointSize});
}

std::size_t FontsAhead::finish()
{
    return fonts().finish();
}
