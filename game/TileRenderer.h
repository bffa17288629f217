#pragma once

#include "render/Drawer.h"

#include <array>
#include <cstdint>
#include <vector>

class LevelMap;

// Draws the visible part of a level map: a black outline around solid
// blocks, the block pictures from the tile atlas, and animated flames.
class TileRenderer {
  public:
    struct AtlasCell {
        float u;
        float v;
    };

    TileRenderer();

    // Camera (cx, cy) in cells; the visible world's top-left is (cx - 11, cy - 6).
    void draw(Drawer& drawer, const LevelMap& map, float cx, float cy);

    // The cells draw() visits: columns and rows, inclusive, before clipping to the map.
    static std::int64_t firstColumn(float cx);
    static std::int64_t firstRow(float cy);
    static constexpr int visibleColumns = 21;
    static constexpr int visibleRows = 13;
    static bool hasOutline(std::uint8_t code);

    std::array<AtlasCell, 256> atlasCell;
    std::array<AtlasCell, 3> flameFrames;
    std::int32_t flameFrame = 0;
    std::int32_t flameDelay = 6;

    // The atlas cell drawn over the 64 x 64 cell whose top-left corner is (x, y).
    static Drawer::Region atlasRegion(float x, float y, AtlasCell cell);

  private:
    // Kept between frames, so a frame allocates nothing.
    std::vector<Drawer::Region> outlines;
    std::vector<Drawer::Region> blocks;
};
