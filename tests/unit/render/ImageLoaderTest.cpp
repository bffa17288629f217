/*
 * Decodes fixture files and the built-in glyph images and checks that the result is four bytes per
 * pixel in red, green, blue, alpha order, or an empty image when decoding fails. The expected
 * colours follow from the formula of the fixtures, so single pixels can be checked without a
 * reference picture. Pixels are allocated by the loader and freed here with delete[].
 */
#include "render/ImageLoader.h"
#include "assets/EmbeddedAssets.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {
// Made by tools/make_render_test_images.py: pixel (x, y) is
// (30x, 40y, 128) with alpha 10x + 50 where the image has alpha.
std::string imagePath(const char* name)
{
    return std::string(TEST_SOURCE_DIR) + "/tests/unit/images/" + name;
}

std::vector<unsigned char> fileBytes(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Rows are stored without padding, so the offset needs only the width. The image must have pixels.
const unsigned char* at(const DecodedImage& image, std::uint32_t x, std::uint32_t y)
{
    return image.pixels + (std::size_t(y) * image.width + x) * 4;
}

TEST(ImageLoader, RgbaPngKeepsItsBytes)
{
    DecodedImage image = ImageLoader().loadFromFile(imagePath("rgba-7x5.png"));
    ASSERT_NE(image.pixels, nullptr);
    EXPECT_EQ(image.width, 7u);
    EXPECT_EQ(image.height, 5u);
    // For x = 6 and y = 4 the formula gives 30 * 6 = 180, 40 * 4 = 160, 128 and alpha 10 * 6 + 50
    // = 110.
    EXPECT_EQ(at(image, 6, 4)[0], 180);
    EXPECT_EQ(at(image, 6, 4)[1], 160);
    EXPECT_EQ(at(image, 6, 4)[2], 128);
    EXPECT_EQ(at(image, 6, 4)[3], 110);
    EXPECT_EQ(at(image, 0, 1)[3], 50);
    delete[] image.pixels;
}

TEST(ImageLoader, ThreeBytePixelsComeOutOpaque)
{
    for (const char* name : {"rgb-7x5.png", "rgb-7x5.jpg"}) {
        const auto bytes = fileBytes(imagePath(name));
        // Separates a fixture that could not be opened, which reads as empty, from a decoding
        // failure.
        ASSERT_FALSE(bytes.empty()) << name;
        DecodedImage image = ImageLoader().loadFromMemory(bytes.data(), bytes.size());
        ASSERT_NE(image.pixels, nullptr) << name;
        EXPECT_EQ(image.width, 7u) << name;
        EXPECT_EQ(image.height, 5u) << name;
        for (std::uint32_t y = 0; y < image.height; ++y)
            for (std::uint32_t x = 0; x < image.width; ++x)
                ASSERT_EQ(at(image, x, y)[3], 255) << name << " " << x << "," << y;
        // Colours survive the row conversion (JPEG only roughly).
        EXPECT_NEAR(at(image, 6, 4)[0], 180, 20) << name;
        // The corner far from the origin has unequal red and green, so swapped channels or a wrong
        // row length would show.
        EXPECT_NEAR(at(image, 6, 4)[1], 160, 20) << name;
        EXPECT_NEAR(at(image, 6, 4)[2], 128, 20) << name;
        delete[] image.pixels;
    }
}

TEST(ImageLoader, UndecodableInputGivesAnEmptyImage)
{
    const unsigned char garbage[] = "definitely not an image";
    const auto rgba = fileBytes(imagePath("rgba-7x5.png"));
    ImageLoader loader;
    // Half of a PNG still has a valid header, but a partly decoded picture must not be handed out.
    // Nothing is freed in the loop because every result is expected to hold no pixels.
    for (const DecodedImage& image :
         {loader.loadFromMemory(garbage, sizeof garbage), loader.loadFromMemory(nullptr, 10),
          loader.loadFromMemory(rgba.data(), rgba.size() / 2),
          // Three bytes per pixel, but not in red, green, blue order.
          loader.loadFromFile(imagePath("bgr-7x5.bmp")),
          loader.loadFromFile(imagePath("no-such-image.png")), loader.loadFromFile("")}) {
        EXPECT_EQ(image.pixels, nullptr);
        EXPECT_EQ(image.width, 0u);
        EXPECT_EQ(image.height, 0u);
    }
}

// A palette image (one byte per pixel) comes out in its colours, opaque.
TEST(ImageLoader, PaletteImageComesOutInItsColours)
{
    const auto bytes = fileBytes(imagePath("palette-7x5.png"));
    DecodedImage image = ImageLoader().loadFromMemory(bytes.data(), bytes.size());
    ASSERT_NE(image.pixels, nullptr);
    EXPECT_EQ(image.width, 7u);
    EXPECT_EQ(image.height, 5u);
    // The palette holds the gradient's colours only roughly.
    EXPECT_NEAR(at(image, 6, 4)[0], 180, 40);
    // The tolerance is twice that of the other formats, yet still below the 52 between green and
    // alpha-free red's nearest neighbours would need; it tells the channels apart only roughly.
    EXPECT_NEAR(at(image, 6, 4)[1], 160, 40);
    EXPECT_NEAR(at(image, 6, 4)[2], 128, 40);
    EXPECT_EQ(at(image, 6, 4)[3], 255);
    delete[] image.pixels;
}

TEST(ImageLoader, EveryBuiltInGlyphImageIsASquareOfSixtyFour)
{
    ImageLoader loader;
    for (int slot = 0; slot < 43; ++slot) {
        char name[32];
        // Slot numbers are padded to two digits, so slot 7 is glyphs/glyph07.png.
        std::snprintf(name, sizeof name, "glyphs/glyph%02d.png", slot);
        const EmbeddedAsset asset = embeddedAsset(name);
        DecodedImage image = loader.loadFromMemory(asset.data, asset.size);
        ASSERT_NE(image.pixels, nullptr) << name;
        EXPECT_EQ(image.width, 64u) << name;
        EXPECT_EQ(image.height, 64u) << name;
        // White everywhere; the shape is in the alpha, which is not empty.
        int covered = 0;
        for (std::size_t i = 0; i < 64 * 64; ++i) {
            EXPECT_EQ(image.pixels[i * 4], 255) << name;
            // Counts pixels that are more than half opaque. Requiring over 20 of 4096 rules out a
            // blank image and leaves the shape open.
            covered += image.pixels[i * 4 + 3] > 128;
        }
        EXPECT_GT(covered, 20) << name;
        delete[] image.pixels;
    }
    // The built-in images end at slot 42, so the name after the last one finds no data.
    EXPECT_EQ(embeddedAsset("glyphs/glyph43.png").data, nullptr);
}
} // namespace
