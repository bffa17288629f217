/*
 * Turns an image into a grid of tile codes, keeping the first of each pixel's four bytes. Both
 * constructors fill the grid through one method; without pixels they skip it, and the grid stays 0
 * by 0, so that cellOrSolid answers Earth everywhere.
 */
#include "game/LevelMap.h"

#include "render/ImageLoader.h"

#include <iostream>

LevelMap::LevelMap(const std::string& imagePath)
{
    std::string refusal;
    DecodedImage image = ImageLoader().loadFromFile(imagePath, refusal);
    if (!image.pixels || image.width == 0 || image.height == 0) {
        std::cout << "LevelMap: Could not load level image: " << imagePath;
        if (!refusal.empty()) std::cout << ": " << refusal;
        std::cout << std::endl;
        // Pixels may be present when a size is 0, and deleting null does nothing.
        delete[] image.pixels;
        return;
    }
    fill(image.pixels, image.width, image.height);
    delete[] image.pixels;
}

LevelMap::LevelMap(const unsigned char* rgba, std::uint32_t width, std::uint32_t height)
{
    if (rgba) fill(rgba, width, height);
}

void LevelMap::fill(const unsigned char* rgba, std::uint32_t width, std::uint32_t height)
{
    rows.assign(height, std::vector<std::uint8_t>(width));
    // In an image 10 wide, cell (3, 2) comes from byte (2 * 10 + 3) * 4 = 92.
    for (std::uint32_t y = 0; y < height; ++y)
        for (std::uint32_t x = 0; x < width; ++x)
            rows[y][x] = rgba[(static_cast<std::size_t>(y) * width + x) * 4];
    columns = width;
    rowCount = height;
}

std::uint8_t LevelMap::cellOrSolid(std::int64_t x, std::int64_t y) const
{
    if (x < 0 || y < 0 || x >= columns || y >= rowCount) return Earth;
    return rows[y][x];
}
