#pragma once

#include <cstdint>

// The largest centred rectangle of a window with the logical screen's aspect
// ratio, in window pixels; y counts from the window's bottom edge.
struct Letterbox {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    static Letterbox fit(std::int16_t logicalWidth, std::int16_t logicalHeight,
                         std::uint16_t windowWidth, std::uint16_t windowHeight);
};
