#include "app/WindowedSize.h"

#include <gtest/gtest.h>

// Leaving a full-screen start: the asked size where it is smaller than the
// display, else the largest 16:9 size within two thirds of it.
TEST(WindowedSize, AfterAFullScreenStart)
{
    struct Case {
        int width, height, displayWidth, displayHeight, expectedWidth, expectedHeight;
    };
    const Case cases[] = {
        {1920, 1080, 1920, 1080, 1280, 720}, // the display's own size
        {1280, 720, 1920, 1080, 1280, 720},  // smaller: kept
        {1024, 768, 1920, 1080, 1024, 768},  // smaller, another shape: kept
        {1920, 1000, 1920, 1080, 1280, 720}, // as wide as the display
        {1600, 1080, 1920, 1080, 1280, 720}, // as tall
        {2560, 1440, 1920, 1080, 1280, 720}, // larger
        {1280, 720, 1280, 720, 848, 477},
        {1024, 768, 1024, 768, 672, 378},    // a 4:3 display: two thirds of its width
        {2560, 1080, 2560, 1080, 1280, 720}, // a wide one: two thirds of its height
        {3840, 2160, 3840, 2160, 2560, 1440},
        {20, 10, 20, 10, 16, 9}, // never less than one step
    };
    for (const Case& c : cases) {
        const WindowedSize size =
            WindowedSize::afterFullScreenStart(c.width, c.height, c.displayWidth, c.displayHeight);
        EXPECT_EQ(size.width, c.expectedWidth)
            << c.width << "x" << c.height << " on " << c.displayWidth << "x" << c.displayHeight;
        EXPECT_EQ(size.height, c.expectedHeight)
            << c.width << "x" << c.height << " on " << c.displayWidth << "x" << c.displayHeight;
    }
}
