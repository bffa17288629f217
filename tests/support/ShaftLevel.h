#pragma once

#include "game/LevelMap.h"

#include <cstdint>
#include <vector>

// Solid all round but for a shaft one cell wide above the play state's start
// (60, 984): a jump asked for on every step climbs it by wall jumps and wins
// in 6. Small replays are played on it; the fuzz corpus names its hash.
inline const LevelMap& shaftLevel()
{
    static const LevelMap map = [] {
        const std::uint32_t w = 64, h = 990;
        std::vector<unsigned char> rgba(std::size_t(w) * h * 4, 0);
        for (std::uint32_t y = 900; y <= 984; ++y)
            rgba[(std::size_t(y) * w + 60) * 4] = Empty;
        return LevelMap(rgba.data(), w, h);
    }();
    return map;
}
