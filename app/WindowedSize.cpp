#include "app/WindowedSize.h"

#include <algorithm>

WindowedSize WindowedSize::afterFullScreenStart(int width, int height, int displayWidth,
                                                int displayHeight)
{
    if (width < displayWidth && height < displayHeight) return {width, height};
    // Whole steps of 16 x 9, so the logical screen fills it without bars.
    const int steps = std::max(1, std::min(displayWidth * 2 / 3 / 16, displayHeight * 2 / 3 / 9));
    return {16 * steps, 9 * steps};
}
