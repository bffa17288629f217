/*
 * Computes a level's hash by feeding its size and cells through one running value, and writes such
 * a hash as text.
 */
#include "game/MapHash.h"

#include "game/LevelMap.h"

#include <cstdio>

namespace {
constexpr std::uint64_t offsetBasis = 14695981039346656037ull;
constexpr std::uint64_t prime = 1099511628211ull;

void mix(std::uint64_t& hash, std::uint8_t byte)
{
    hash = (hash ^ byte) * prime;
}

void mixWord(std::uint64_t& hash, std::uint32_t word)
{
    // Lowest byte first whatever the machine's byte order: 300 goes in as 44, 1, 0, 0.
    for (int shift = 0; shift < 32; shift += 8)
        mix(hash, static_cast<std::uint8_t>(word >> shift));
}
} // namespace

std::uint64_t MapHash::of(const LevelMap& map)
{
    std::uint64_t hash = offsetBasis;
    // The size goes in first, so the same cells in 2 x 3 and 3 x 2 hash differently.
    mixWord(hash, map.width());
    mixWord(hash, map.height());
    for (std::uint32_t y = 0; y < map.height(); ++y)
        for (std::uint32_t x = 0; x < map.width(); ++x)
            mix(hash, map.cell(x, y));
    return hash;
}

std::string MapHash::text(std::uint64_t hash)
{
    char digits[17];
    std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(hash));
    return digits;
}
