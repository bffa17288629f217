#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct DecodedImage;

// Tile codes are the red values of a level image's pixels.
enum TileCode : std::uint8_t {
    Earth = 0,
    Grass = 32,
    Stone = 64,
    WindowPanel = 96,
    DarkPanel = 128,
    Fire = 224,
    WhiteBlock = 254,
    Empty = 255,
};

// The tile grid of a level: one cell per pixel of the level image, the red
// value of the pixel is the cell's tile code. Column 0 is the image's left
// edge, row 0 its top edge. Never changed after loading.
class LevelMap {
  public:
    // A missing or unreadable image gives an empty map (0 x 0) and one line
    // naming the file.
    explicit LevelMap(const std::string& imagePath);
    // From RGBA pixels (4 bytes each, rows top first); only red is kept.
    LevelMap(const unsigned char* rgba, std::uint32_t width, std::uint32_t height);

    std::uint32_t width() const { return columns; }
    std::uint32_t height() const { return rowCount; }

    // Unchecked: (x, y) must lie inside the map.
    std::uint8_t cell(std::uint32_t x, std::uint32_t y) const { return rows[y][x]; }
    // Checked: anything outside the map counts as a solid block.
    std::uint8_t cellOrSolid(std::int64_t x, std::int64_t y) const;

    static bool isSolid(std::uint8_t code) { return code != Empty; }

  private:
    void fill(const unsigned char* rgba, std::uint32_t width, std::uint32_t height);

    std::vector<std::vector<std::uint8_t>> rows;
    std::uint32_t columns = 0;
    std::uint32_t rowCount = 0;
};
