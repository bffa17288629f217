#include "render/ContentBox.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
// A width x height RGBA image, transparent but for the texels listed.
std::vector<unsigned char> imageWith(std::uint32_t width, std::uint32_t height,
                                     std::vector<std::pair<std::uint32_t, std::uint32_t>> solid,
                                     unsigned char alpha = 255)
{
    std::vector<unsigned char> rgba(std::size_t(width) * height * 4, 200);
    for (std::size_t i = 3; i < rgba.size(); i += 4)
        rgba[i] = 0;
    for (auto [x, y] : solid)
        rgba[(std::size_t(y) * width + x) * 4 + 3] = alpha;
    return rgba;
}
} // namespace

TEST(ContentBox, SmallestRectangleOfTexelsThatShow)
{
    struct Case {
        std::vector<std::pair<std::uint32_t, std::uint32_t>> solid;
        bool linear;
        ContentBox expected;
    };
    const Case cases[] = {
        {{{3, 3}, {4, 4}}, false, {3, 3, 5, 5}}, // a 2 x 2 dot in the middle of 8 x 8
        {{{3, 3}, {4, 4}}, true, {2, 2, 6, 6}},  // linear filtering reads one further
        {{{0, 0}, {7, 7}}, true, {0, 0, 8, 8}},  // clipped to the image
        {{{7, 2}}, false, {7, 2, 8, 3}},         // a single texel
        {{}, false, {}},                         // nothing shows
    };
    for (const Case& c : cases) {
        const auto rgba = imageWith(8, 8, c.solid);
        const ContentBox box = ContentBox::of(rgba.data(), 8, 8, c.linear);
        EXPECT_EQ(box.x0, c.expected.x0);
        EXPECT_EQ(box.y0, c.expected.y0);
        EXPECT_EQ(box.x1, c.expected.x1);
        EXPECT_EQ(box.y1, c.expected.y1);
        EXPECT_EQ(box.empty(), c.solid.empty());
    }
    // Any alpha above 0 counts, and a full image covers itself.
    const auto faint = imageWith(2, 2, {{0, 0}, {1, 1}}, 1);
    EXPECT_TRUE(ContentBox::of(faint.data(), 2, 2, false).covers(2, 2));
}
