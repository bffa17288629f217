#pragma once

#include "render/FontAtlas.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// Font atlases rendered on a thread of their own before the first frame asks
// for them (while the window opens). The OpenGLFont asked for first with the
// same file and size takes its atlas, and tells its messages then, as when
// it renders one itself.
class FontsAhead {
  public:
    struct Request {
        std::string fileName;
        float pointSize;
        bool operator==(const Request&) const = default;
    };

    // SDL_ttf is started on the calling thread before the rendering begins.
    static void begin(const std::vector<Request>& fonts);
    // The atlas begun for this file and size, waiting for it if need be;
    // nothing when none was begun or it was taken already.
    static std::optional<FontAtlas> take(const std::string& fileName, float pointSize);
    // Renders nothing more and frees what nobody took; gives how many.
    static std::size_t finish();
};
