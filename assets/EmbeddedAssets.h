#pragma once

#include <cstddef>
#include <string>

// A complete PNG or JPEG file compiled into the program.
struct EmbeddedAsset {
    const unsigned char* data;
    std::size_t size;
};

// By path relative to assets/, e.g. "glyphs/glyph00.png"; {nullptr, 0} when absent.
EmbeddedAsset embeddedAsset(const std::string& name);
