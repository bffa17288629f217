/*
 * Scales each window coordinate by the ratio of logical to window size.
 */
#include "app/MouseScaler.h"

MouseScaler::MouseScaler(int windowWidth, int windowHeight, std::int16_t logicalWidth,
                         std::int16_t logicalHeight)
    : windowWidth(windowWidth), windowHeight(windowHeight), logicalWidth(logicalWidth),
      logicalHeight(logicalHeight)
{
}

int MouseScaler::x(int windowX) const
{
    return scale(windowX, windowWidth, logicalWidth);
}

int MouseScaler::y(int windowY) const
{
    return scale(windowY, windowHeight, logicalHeight);
}

int MouseScaler::scale(int value, int window, std::int16_t logical)
{
    if (window == 0) return 0;
    // Converted to float before dividing, as an integer quotient would be 0 for positions inside
    // the window. With a window of 800 and a logical width of 640, 400 gives 320.
    const float scaled =
        static_cast<float>(value) / static_cast<float>(window) * static_cast<float>(logical);
    return static_cast<int>(scaled); // truncation toward zero
}
