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
    // Moves nothing: the flames change in advance().
    void draw(Drawer& drawer, const LevelMap& map, float cx, float cy) const;
    // One step on: the flames' next picture every six steps.
    void advance();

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
    // The visible cells (columns x0..x1 - 1, rows y0..y1 - 1) and the
    // world's top-left corner on screen.
    struct View {
        float left, top;
        std::int64_t x0, x1, y0, y1;
        float screenX(std::int64_t col) const { return (float(col) - left) * 64.0f; }
        float screenY(std::int64_t row) const { return (float(row) - top) * 64.0f; }
    };

    void collectOutlines(const LevelMap& map, const View& view) const;

    // Kept between frames, so a frame allocates nothing.
    mutable std::vector<Drawer::Region> outlines;
    mutable std::vector<Drawer::Region> blocks;
};
