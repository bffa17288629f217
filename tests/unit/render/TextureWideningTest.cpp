/*
 * Checks how TextureWidening brings RGBA images up to power-of-two sides, and how much of the
 * result the image fills. The labelled test image makes each copied byte traceable to its source
 * column and row. Plain images have their edges extended into the new area, whereas glyphs get
 * empty rows below. Each test frees the pixels it gets back with delete[], which matches the new[]
 * in labelledImage.
 */
#include "render/TextureWidening.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {
// RGBA image whose bytes tell where they came from: red = column, green =
// row, blue = 7, alpha = 200.
unsigned char* labelledImage(std::uint32_t width, std::uint32_t height)
{
    auto* pixels = new unsigned char[std::size_t(width) * height * 4];
    for (std::uint32_t y = 0; y < height; ++y)
        for (std::uint32_t x = 0; x < width; ++x) {
            unsigned char* p = pixels + (std::size_t(y) * width + x) * 4;
            // The label is a single byte, so columns and rows stay distinguishable only below 256;
            // the widest image here has 132 columns.
            p[0] = static_cast<unsigned char>(x);
            p[1] = static_cast<unsigned char>(y);
            p[2] = 7;
            p[3] = 200;
        }
    return pixels;
}

const unsigned char* at(const unsigned char* pixels, std::uint32_t width, std::uint32_t x,
                        std::uint32_t y)
{
    // The width must be that of the buffer being read, so a widened image needs 256 here, not its
    // original 132. Nothing checks the bounds.
    return pixels + (std::size_t(y) * width + x) * 4;
}

TEST(TextureWidening, PowerOfTwoImageIsUploadedUnchanged)
{
    unsigned char* pixels = labelledImage(64, 64);
    const auto result = TextureWidening::widen(pixels, 64, 64);
    // The same pointer comes back when both sides already fit, so the image must be freed only
    // once, through the result.
    EXPECT_EQ(result.pixels, pixels);
    EXPECT_EQ(result.width, 64u);
    EXPECT_EQ(result.height, 64u);
    EXPECT_FLOAT_EQ(result.maxS, 1.0f);
    EXPECT_FLOAT_EQ(result.maxT, 1.0f);
    delete[] result.pixels;
}

TEST(TextureWidening, OddImageIsWidenedWithItsEdgesExtended)
{
    const auto result = TextureWidening::widen(labelledImage(132, 68), 132, 68);
    ASSERT_NE(result.pixels, nullptr);
    EXPECT_EQ(result.width, 256u);
    EXPECT_EQ(result.height, 128u);
    // maxS and maxT are the fractions of the widened texture that the image covers, so drawing up
    // to them leaves out the filler.
    EXPECT_FLOAT_EQ(result.maxS, 132.0f / 256.0f);
    EXPECT_FLOAT_EQ(result.maxT, 68.0f / 128.0f);

    // The image itself, at the top-left.
    EXPECT_EQ(at(result.pixels, 256, 5, 9)[0], 5);
    EXPECT_EQ(at(result.pixels, 256, 5, 9)[1], 9);
    EXPECT_EQ(at(result.pixels, 256, 131, 67)[0], 131);
    // Right of the image: every byte is the row's last byte (alpha 200).
    for (std::uint32_t x : {132u, 200u, 255u})
        for (int byte = 0; byte < 4; ++byte)
            EXPECT_EQ(at(result.pixels, 256, x, 10)[byte], 200) << x << "," << byte;
    // Below the image: the last row repeated, its right part included.
    EXPECT_EQ(at(result.pixels, 256, 5, 100)[0], 5);
    // Green holds the source row, so 67 at row 127 shows that the image's last row was carried to
    // the bottom.
    EXPECT_EQ(at(result.pixels, 256, 5, 127)[1], 67);
    EXPECT_EQ(at(result.pixels, 256, 250, 127)[0], 200);
    delete[] result.pixels;
}

TEST(TextureWidening, OnlyTheOddSideGrows)
{
    const auto result = TextureWidening::widen(labelledImage(64, 3), 64, 3);
    EXPECT_EQ(result.width, 64u);
    EXPECT_EQ(result.height, 4u);
    EXPECT_FLOAT_EQ(result.maxS, 1.0f);
    // Three rows grow to four, so the image ends at 3 / 4 of the height, while the width of 64
    // stays as it is.
    EXPECT_FLOAT_EQ(result.maxT, 0.75f);
    delete[] result.pixels;
}

TEST(TextureWidening, GlyphIsWidenedWithAPadAndEmptyRowsBelow)
{
    const auto result = TextureWidening::widenGlyph(labelledImage(36, 36), 36);
    ASSERT_NE(result.pixels, nullptr);
    EXPECT_EQ(result.side, 64u);
    // The pad is the number of columns added on the right, 64 - 36 = 28.
    EXPECT_EQ(result.pad, 28);
    EXPECT_EQ(at(result.pixels, 64, 35, 35)[0], 35);
    EXPECT_EQ(at(result.pixels, 64, 50, 20)[0], 200); // the row's last byte
    for (int byte = 0; byte < 4; ++byte)
        EXPECT_EQ(at(result.pixels, 64, 10, 40)[byte], 0);
    delete[] result.pixels;
}

TEST(TextureWidening, SquareGlyphOfPowerOfTwoSideHasNoPad)
{
    unsigned char* pixels = labelledImage(64, 64);
    const auto result = TextureWidening::widenGlyph(pixels, 64);
    EXPECT_EQ(result.pixels, pixels);
    EXPECT_EQ(result.pad, 0);
    delete[] result.pixels;
}

TEST(TextureWidening, PowersOfTwo)
{
    struct Case {
        std::uint32_t value, next;
        bool power;
    };
    // Zero is the special case: it is not a power of two, though a bare value & (value - 1) test
    // would accept it, and its next power is 1. An exact power is its own next power, so 64 stays
    // 64 while 65 goes to 128.
    for (const Case c : {Case{0, 1, false}, Case{1, 1, true}, Case{2, 2, true}, Case{3, 4, false},
                         Case{64, 64, true}, Case{65, 128, false}, Case{65535, 65536, false}}) {
        EXPECT_EQ(TextureWidening::nextPowerOfTwo(c.value), c.next) << c.value;
        EXPECT_EQ(TextureWidening::isPowerOfTwo(c.value), c.power) << c.value;
    }
}
} // namespace
