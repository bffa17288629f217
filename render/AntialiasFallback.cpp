/*
 * Steps down through the sample counts: 8 leads to 6, 4, 2 and 0, and 0 to -1, which ends the
 * trying.
 */
#include "render/AntialiasFallback.h"

#include <array>

std::int32_t AntialiasFallback::next(std::int32_t samples)
{
    if (samples <= 0) return -1;
    // Highest first, so the first match is the nearest lower level: 3 gives 2.
    for (const std::int32_t level : std::array<std::int32_t, 3>{6, 4, 2}) {
        if (level < samples) return level;
    }
    return 0;
}

std::string AntialiasFallback::message(std::int32_t samples)
{
    if (samples <= 0) return "OpenGLDrawer: Using no antialiasing instead.";
    return "OpenGLDrawer: Using " + std::to_string(samples) + "x antialiasing instead.";
}
