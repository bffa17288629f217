/*
 * Compares height-to-width ratios to choose which sides get bars; sizes must be non-zero, as both
 * are divided by.
 */
#include "render/Letterbox.h"

Letterbox Letterbox::fit(std::int16_t logicalWidth, std::int16_t logicalHeight,
                         std::uint16_t windowWidth, std::uint16_t windowHeight)
{
    const float window = float(windowHeight) / float(windowWidth);
    const float logical = float(logicalHeight) / float(logicalWidth);
    if (logical == window) return {0.0f, 0.0f, float(windowWidth), float(windowHeight)};
    if (logical > window) {
        // Relatively wider window: bars left and right.
        const float width = float(windowHeight) * (float(logicalWidth) / float(logicalHeight));
        // 800 x 600 in a 1920 x 1080 window gives width 1440 and x 240.
        return {(float(windowWidth) - width) * 0.5f, 0.0f, width, float(windowHeight)};
    }
    const float height = float(windowWidth) * logical;
    // 800 x 600 in a 600 x 800 window gives height 450 and y 175.
    return {0.0f, (float(windowHeight) - height) * 0.5f, float(windowWidth), height};
}
