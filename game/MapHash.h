#pragma once

#include <cstdint>
#include <string>

class LevelMap;

// A fingerprint of a level's cells (not of its image file, which may be
// saved in other ways with the same cells): 64-bit FNV-1a over the width and
// the height, each four bytes with the lowest first, then every cell's tile
// code, row by row from the top. A replay names the level it was played on
// by it.
class MapHash {
  public:
    static std::uint64_t of(const LevelMap& map);
    // Sixteen lowercase hexadecimal digits.
    static std::string text(std::uint64_t hash);
};
