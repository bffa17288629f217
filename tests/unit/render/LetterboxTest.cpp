/*
 * Checks that a 1280 x 720 picture keeps its proportions and sits centred in windows of other
 * shapes.
 */
#include "render/Letterbox.h"

#include <gtest/gtest.h>

namespace {
struct FitCase {
    std::uint16_t windowWidth, windowHeight;
    float x, y, width, height;
};

TEST(Letterbox, FitsTheLogicalScreenCentredWithBars)
{
    for (const FitCase c :
         {FitCase{1280, 720, 0, 0, 1280, 720}, FitCase{1920, 1080, 0, 0, 1920, 1080},
          FitCase{1024, 768, 0, 96, 1024, 576},    // bars top and bottom
          FitCase{2560, 1080, 320, 0, 1920, 1080}, // bars left and right
          FitCase{720, 1280, 0, 437.5f, 720, 405}}) {
        // The smaller ratio sets the scale. For 1024 x 768 it is 0.8, so the height is 576 and
        // each bar (768 - 576) / 2 = 96. Halves are not rounded, as 437.5 shows.
        const Letterbox box = Letterbox::fit(1280, 720, c.windowWidth, c.windowHeight);
        EXPECT_FLOAT_EQ(box.x, c.x) << c.windowWidth << "x" << c.windowHeight;
        EXPECT_FLOAT_EQ(box.y, c.y) << c.windowWidth << "x" << c.windowHeight;
        EXPECT_FLOAT_EQ(box.width, c.width) << c.windowWidth << "x" << c.windowHeight;
        EXPECT_FLOAT_EQ(box.height, c.height) << c.windowWidth << "x" << c.windowHeight;
    }
}
} // namespace
