#include <gtest/gtest.h>

#include "game/LevelMap.h"
#include "tests/support/PngWriter.h"
#include "tests/support/TemporaryFolder.h"

#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {
// 10 x 12 picture: a frame of earth, red codes running along the rows inside,
// green/blue/alpha noise that must not matter.
std::vector<std::uint8_t> fixturePixels(int channels)
{
    std::vector<std::uint8_t> pixels;
    for (int y = 0; y < 12; ++y) {
        for (int x = 0; x < 10; ++x) {
            const bool border = x == 0 || y == 0 || x == 9 || y == 11;
            const std::uint8_t codes[] = {255, 32, 64, 96, 128, 254, 224, 200};
            pixels.push_back(border ? 0 : codes[(x + y) % 8]);
            pixels.push_back(static_cast<std::uint8_t>(x * 20));
            pixels.push_back(static_cast<std::uint8_t>(y * 20));
            if (channels == 4) pixels.push_back(static_cast<std::uint8_t>((x * y) % 256));
        }
    }
    return pixels;
}

// One folder per process: test processes run side by side.
std::string tempPath(const std::string& name)
{
    static const TemporaryFolder folder;
    return folder.path(name);
}
} // namespace

TEST(LevelMap, KeepsOnlyTheRedChannel)
{
    const unsigned char rgba[] = {255, 0, 0, 0, 200, 1, 2, 3, 224, 255, 255, 255,
                                  0,   9, 9, 9, 254, 0, 0, 0, 32,  32,  32,  32};
    const LevelMap map(rgba, 3, 2);
    EXPECT_EQ(map.width(), 3u);
    EXPECT_EQ(map.height(), 2u);
    EXPECT_EQ(map.cell(0, 0), Empty); // (255, 0, 0, 0): alpha never matters
    EXPECT_EQ(map.cell(1, 0), 200);
    EXPECT_EQ(map.cell(2, 0), Fire);
    EXPECT_EQ(map.cell(0, 1), Earth);
    EXPECT_EQ(map.cell(1, 1), WhiteBlock);
    EXPECT_EQ(map.cell(2, 1), Grass); // bottom row is height - 1
}

TEST(LevelMap, SolidIsEverythingButEmpty)
{
    for (int code = 0; code < 256; ++code)
        EXPECT_EQ(LevelMap::isSolid(static_cast<std::uint8_t>(code)), code != 255) << code;
}

TEST(LevelMap, TwentyFourAndThirtyTwoBitImagesGiveTheSameMap)
{
    const std::string rgbPath = tempPath("rgb.png");
    const std::string rgbaPath = tempPath("rgba.png");
    PngWriter::write(rgbPath, fixturePixels(3), 10, 12, 3);
    PngWriter::write(rgbaPath, fixturePixels(4), 10, 12, 4);
    const LevelMap rgb(rgbPath);
    const LevelMap rgba(rgbaPath);
    ASSERT_EQ(rgb.width(), 10u);
    ASSERT_EQ(rgb.height(), 12u);
    ASSERT_EQ(rgba.width(), 10u);
    ASSERT_EQ(rgba.height(), 12u);
    const std::vector<std::uint8_t> source = fixturePixels(3);
    for (std::uint32_t y = 0; y < 12; ++y) {
        for (std::uint32_t x = 0; x < 10; ++x) {
            EXPECT_EQ(rgb.cell(x, y), source[(y * 10 + x) * 3]) << x << "," << y;
            EXPECT_EQ(rgba.cell(x, y), rgb.cell(x, y)) << x << "," << y;
        }
    }
    std::remove(rgbPath.c_str());
    std::remove(rgbaPath.c_str());
}

TEST(LevelMap, MissingOrCorruptImageGivesAnEmptyMap)
{
    const std::string corrupt = tempPath("corrupt.png");
    {
        std::FILE* f = std::fopen(corrupt.c_str(), "wb");
        std::fputs("not a picture", f);
        std::fclose(f);
    }
    for (const std::string& path : {tempPath("does_not_exist.png"), corrupt}) {
        testing::internal::CaptureStdout();
        const LevelMap map(path);
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(map.width(), 0u);
        EXPECT_EQ(map.height(), 0u);
        EXPECT_NE(out.find(path), std::string::npos) << out;
    }
    std::remove(corrupt.c_str());
}

TEST(LevelMap, CellsOutsideTheMapReadAsSolid)
{
    const unsigned char rgba[] = {255, 0, 0, 255};
    const LevelMap map(rgba, 1, 1);
    EXPECT_EQ(map.cellOrSolid(0, 0), Empty);
    for (auto [x, y] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}, {-5, -5}, {100000, 3}})
        EXPECT_TRUE(LevelMap::isSolid(map.cellOrSolid(x, y))) << x << "," << y;
    const LevelMap empty(nullptr, 0, 0);
    EXPECT_TRUE(LevelMap::isSolid(empty.cellOrSolid(0, 0)));
}

namespace {
// A level image that is a FIFO or declares a huge picture gives an empty map
// at once, with one line naming the file and the reason.
TEST(LevelMap, RefusedImageGivesAnEmptyMapAndSaysWhy)
{
    const std::string fifo = tempPath("fifo.png");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    testing::internal::CaptureStdout();
    const LevelMap map(fifo);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(map.width(), 0u);
    EXPECT_EQ(out, "LevelMap: Could not load level image: " + fifo +
                       ": it is a FIFO, not a regular file\n");
    std::remove(fifo.c_str());
}
} // namespace

namespace {
std::string levelImage(const std::string& name)
{
    return std::string(TEST_SOURCE_DIR) + "/tests/unit/images/" + name;
}
} // namespace

// A level saved as image editors save a picture of few colours gives the map
// of the 24-bit image: the red value (for grey images the grey value, for
// 16-bit ones its high byte) is the tile code. Made by
// tools/make_render_test_images.py: a frame of earth around the codes.
TEST(LevelMap, EveryKindOfPngGivesTheMapOfTheColourImage)
{
    const LevelMap reference(levelImage("level-rgb.png"));
    ASSERT_EQ(reference.width(), 9u);
    ASSERT_EQ(reference.height(), 6u);
    const std::uint8_t codes[] = {255, 32, 64, 96, 128, 254, 224, 200};
    for (std::uint32_t y = 0; y < 6; ++y)
        for (std::uint32_t x = 0; x < 9; ++x) {
            const bool frame = x == 0 || y == 0 || x == 8 || y == 5;
            ASSERT_EQ(reference.cell(x, y), frame ? 0 : codes[(x + y) % 8]) << x << "," << y;
        }
    const char* kinds[] = {
        "level-grey.png",                // 8-bit greyscale
        "level-grey16.png",              // 16-bit greyscale
        "level-rgb16.png",               // 16 bits per colour
        "level-palette.png",             // 8-bit palette, colours in another order than the codes
        "level-palette4.png",            // 4-bit palette
        "level-palette-transparent.png", // the empty cells' colour transparent
    };
    for (const char* kind : kinds) {
        testing::internal::CaptureStdout();
        const LevelMap map(levelImage(kind));
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << kind;
        if (map.width() != reference.width() || map.height() != reference.height()) {
            ADD_FAILURE() << kind << ": a map of " << map.width() << " x " << map.height();
            continue;
        }
        for (std::uint32_t y = 0; y < map.height(); ++y)
            for (std::uint32_t x = 0; x < map.width(); ++x)
                EXPECT_EQ(map.cell(x, y), reference.cell(x, y)) << kind << " " << x << "," << y;
    }
}
