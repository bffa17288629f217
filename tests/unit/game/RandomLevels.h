#pragma once

#include "game/LevelMap.h"
#include "tests/unit/game/TrapSearch.h"

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

// Random enclosed levels made of the shapes a level maker uses: thick blocks,
// thin walls, ledges, one-wide shafts, one-high passages and fire, with a
// start cell whose four neighbours are free. Like every level they have no
// pockets walled off from the start: those are filled.
struct RandomLevel {
    LevelMap map;
    float startX, startY;
};

inline RandomLevel randomLevel(std::uint32_t seed)
{
    std::mt19937 random(seed);
    auto between = [&](int lo, int hi) {
        return std::uniform_int_distribution<int>(lo, hi)(random);
    };
    const int w = between(24, 64), h = between(20, 48);
    std::vector<std::uint8_t> cells(static_cast<std::size_t>(w) * h, Empty);
    auto put = [&](int x, int y, std::uint8_t code) {
        if (x >= 0 && y >= 0 && x < w && y < h) cells[static_cast<std::size_t>(y) * w + x] = code;
    };
    auto fill = [&](int x0, int y0, int cw, int ch, std::uint8_t code) {
        for (int y = y0; y < y0 + ch; ++y)
            for (int x = x0; x < x0 + cw; ++x)
                put(x, y, code);
    };
    const std::uint8_t solids[] = {Earth, Grass, Stone, WindowPanel, DarkPanel, WhiteBlock, 7};
    auto solid = [&] { return solids[between(0, 6)]; };
    const int shapes = between(4, 4 + w * h / 60);
    for (int i = 0; i < shapes; ++i) {
        const int x = between(1, w - 2), y = between(1, h - 2);
        switch (between(0, 6)) {
        case 0: // thick block
        case 1:
            fill(x, y, between(2, 7), between(2, 6), solid());
            break;
        case 2: // thin wall
            fill(x, y, 1, between(2, 12), solid());
            break;
        case 3: // ledge
            fill(x, y, between(2, 12), 1, solid());
            break;
        case 4: { // one-wide shaft between two walls, open at the top
            const int depth = between(4, 16);
            fill(x, y, 1, depth, solid());
            fill(x + 2, y, 1, depth, solid());
            fill(x + 1, y + depth, 1, 1, solid());
            fill(x + 1, y, 1, depth, Empty);
            break;
        }
        case 5: { // one-high passage under a slab
            const int length = between(3, 14);
            fill(x, y, length, between(1, 3), solid());
            fill(x, y + 1, length, 1, Empty);
            fill(x, y + 2, length, 1, solid());
            break;
        }
        default: // fire: a patch on a floor or a wall
            if (between(0, 1))
                fill(x, y, between(1, 4), 1, Fire);
            else
                fill(x, y, 1, between(1, 4), Fire);
            break;
        }
    }
    auto freeAt = [&](int x, int y) { return cells[static_cast<std::size_t>(y) * w + x] == Empty; };
    int sx = w / 2, sy = h / 2;
    for (int tries = 0; tries < 10000; ++tries) {
        const int x = between(2, w - 3), y = between(2, h - 3);
        if (freeAt(x, y) && freeAt(x - 1, y) && freeAt(x + 1, y) && freeAt(x, y - 1) &&
            freeAt(x, y + 1)) {
            sx = x;
            sy = y;
            break;
        }
    }
    fill(sx - 1, sy - 1, 3, 3, Empty); // the start is free whatever the shapes did
    for (int x = 0; x < w; ++x) {
        put(x, 0, Stone);
        put(x, h - 1, Earth);
    }
    for (int y = 0; y < h; ++y) {
        put(0, y, Stone);
        put(w - 1, y, Stone);
    }
    auto made = [&] {
        std::vector<unsigned char> rgba(cells.size() * 4, 0);
        for (std::size_t i = 0; i < cells.size(); ++i)
            rgba[i * 4] = cells[i];
        return LevelMap(rgba.data(), static_cast<std::uint32_t>(w), static_cast<std::uint32_t>(h));
    };
    const auto cut = trap::walledOffCells(made(), static_cast<std::uint32_t>(sx),
                                          static_cast<std::uint32_t>(sy));
    for (const auto& [x, y] : cut)
        put(static_cast<int>(x), static_cast<int>(y), Earth);
    return {made(), static_cast<float>(sx), static_cast<float>(sy)};
}
