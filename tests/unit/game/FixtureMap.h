/*
 * Builds a LevelMap from rows of text by way of an RGBA image in memory, one pixel per character.
 */
#pragma once

#include "game/LevelMap.h"

#include <string>
#include <vector>

// A small level drawn as text: '.' empty, '#' earth, 'F' fire, 'B' white
// block, 'G' grass, any other character solid earth.
inline LevelMap fixtureMap(const std::vector<std::string>& rows)
{
    // The first row sets the width, so no other row may be shorter. No rows give a map of 0 x 0.
    const auto width = static_cast<std::uint32_t>(rows.empty() ? 0 : rows[0].size());
    const auto height = static_cast<std::uint32_t>(rows.size());
    std::vector<unsigned char> rgba(static_cast<std::size_t>(width) * height * 4, 0);
    for (std::uint32_t y = 0; y < height; ++y) {
        for (std::uint32_t x = 0; x < width; ++x) {
            unsigned char code = Earth;
            switch (rows[y][x]) {
            case '.':
                code = Empty;
                break;
            case 'F':
                code = Fire;
                break;
            case 'B':
                code = WhiteBlock;
                break;
            case 'G':
                code = Grass;
                break;
            default:
                break;
            }
            // The cell code goes into the pixel's first byte; the other three stay 0.
            rgba[(static_cast<std::size_t>(y) * width + x) * 4] = code;
        }
    }
    return LevelMap(rgba.data(), width, height);
}
