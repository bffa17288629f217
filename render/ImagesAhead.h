#pragma once

#include "render/ImageLoader.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// Images carried in the program, decoded on a thread of their own before the
// first frame asks for them (while the window opens). Whoever asks first
// takes the pixels; the main thread uploads them.
class ImagesAhead {
  public:
    // By embedded name, e.g. "title.png"; the decoding begins at once.
    static void begin(const std::vector<std::string>& embeddedNames);
    // The image begun under this name, waiting for it if need be; nothing
    // when it was not begun or was taken already.
    static std::optional<DecodedImage> take(const std::string& embeddedName);
    // Decodes nothing more and frees what nobody took; gives how many.
    static std::size_t finish();
};
