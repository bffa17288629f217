#include <gtest/gtest.h>

#include "render/TexelMap.h"

#include <vector>

namespace {
// An RGBA image from rows of characters: '#' white and opaque, '.' clear,
// '+' white at half alpha, 'r' red and opaque.
std::vector<unsigned char> image(const std::vector<const char*>& rows)
{
    std::vector<unsigned char> pixels;
    for (const char* row : rows)
        for (const char* c = row; *c; ++c) {
            const unsigned char a = *c == '#' || *c == 'r' ? 255 : (*c == '+' ? 128 : 0);
            pixels.insert(pixels.end(), {255, static_cast<unsigned char>(*c == 'r' ? 0 : 255),
                                         static_cast<unsigned char>(*c == 'r' ? 0 : 255), a});
        }
    return pixels;
}
} // namespace

TEST(TexelMap, KindsOfTexelRectangles)
{
    const auto pixels = image({"##..", "##..", "++..", "...."});
    const TexelMap map(pixels.data(), 4, 4, false);
    struct Case {
        TexelMap::Box box;
        TexelMap::Kind kind;
    };
    const Case cases[] = {
        {{0, 0, 2, 2}, TexelMap::Opaque},   {{2, 0, 4, 4}, TexelMap::Clear},
        {{0, 0, 3, 2}, TexelMap::Mixed},    {{0, 2, 2, 3}, TexelMap::Mixed},
        {{-5, -5, 2, 2}, TexelMap::Opaque}, // clipped to the image
        {{6, 6, 8, 8}, TexelMap::Mixed},    // nothing of the image: not known
    };
    for (const Case& c : cases)
        EXPECT_EQ(map.kind(c.box), c.kind) << c.box.x0 << "," << c.box.y0;
    EXPECT_FALSE(map.whiteOrClear()); // the half-alpha row
    const auto art = image({"#.", ".#"});
    EXPECT_TRUE(TexelMap(art.data(), 2, 2, false).whiteOrClear());
    const auto red = image({"r.", ".#"});
    EXPECT_FALSE(TexelMap(red.data(), 2, 2, false).whiteOrClear());
    // A large image that is opaque throughout is known as such.
    const std::vector<unsigned char> big(1024 * 1024 * 4, 255);
    EXPECT_EQ(TexelMap(big.data(), 1024, 1024, true).kind({5, 5, 900, 700}), TexelMap::Opaque);
}

TEST(TexelMap, TurnedRectanglesUnderOpaqueTexels)
{
    // A disc of opaque texels, as the rings are drawn.
    const auto disc = image({"..####..", ".######.", "########", "########", "########", "########",
                             ".######.", "..####.."});
    const TexelMap map(disc.data(), 8, 8, false);
    EXPECT_TRUE(map.coversTurned(3.0f, 3.0f, 0.0f));
    EXPECT_FALSE(map.coversTurned(3.5f, 3.5f, 0.0f)); // reaches the clear corners
    EXPECT_TRUE(map.coversTurned(2.5f, 2.5f, 45.0f));
    EXPECT_FALSE(map.coversTurned(3.0f, 3.0f, 45.0f)); // its corners leave the disc
    EXPECT_FALSE(map.coversTurned(4.5f, 1.0f, 0.0f));  // beyond the image
}
