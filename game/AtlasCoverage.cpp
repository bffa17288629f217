/*
 * Classifies the tile atlas and the outline picture by their alpha, once, on the first query that
 * needs the result; later queries are lookups. Each atlas cell goes through the same texel scan.
 * What cannot be established, such as a missing or unevenly divisible atlas or a coordinate off
 * the cell grid, comes out as Mixed, the answer that promises nothing.
 */
#include "game/AtlasCoverage.h"

#include "assets/EmbeddedAssets.h"
#include "render/ImageLoader.h"

#include <array>
#include <cmath>

namespace {
constexpr std::uint32_t atlasCells = 8;

struct Tables {
    std::array<AtlasCoverage::Kind, atlasCells * atlasCells> cells{};
    bool outlineFrame = false;

    Tables()
    {
        cells.fill(AtlasCoverage::Mixed);
        const DecodedImage atlas = decode("tiles.png");
        if (atlas.pixels && atlas.width == atlas.height && atlas.width % atlasCells == 0) {
            const std::uint32_t side = atlas.width / atlasCells;
            for (std::uint32_t row = 0; row < atlasCells; ++row)
                for (std::uint32_t col = 0; col < atlasCells; ++col)
                    cells[row * atlasCells + col] =
                        AtlasCoverage::of(atlas.pixels, atlas.width, col * side, row * side,
                                          (col + 1) * side, (row + 1) * side);
        }
        delete[] atlas.pixels;

        const DecodedImage outline = decode("outline.png");
        const std::uint32_t s = AtlasCoverage::outlineSide, f = AtlasCoverage::outlineFrame;
        // With side 36 and frame 2 the scan covers texels 2 to 33 each way. The size test must
        // come first, because the scan does not check its bounds.
        outlineFrame =
            outline.pixels && outline.width == s && outline.height == s &&
            AtlasCoverage::of(outline.pixels, s, f, f, s - f, s - f) == AtlasCoverage::Transparent;
        delete[] outline.pixels;
    }

    static DecodedImage decode(const char* name)
    {
        const EmbeddedAsset asset = embeddedAsset(name);
        if (asset.data == nullptr || asset.size == 0) return {};
        return ImageLoader().loadFromMemory(asset.data, asset.size);
    }
};

const Tables& tables()
{
    static const Tables instance;
    return instance;
}
} // namespace

AtlasCoverage::Kind AtlasCoverage::of(const unsigned char* rgba, std::uint32_t width,
                                      std::uint32_t x0, std::uint32_t y0, std::uint32_t x1,
                                      std::uint32_t y1)
{
    bool anyClear = false, anySolid = false;
    for (std::uint32_t y = y0; y < y1; ++y)
        for (std::uint32_t x = x0; x < x1; ++x) {
            const unsigned char alpha = rgba[(std::size_t(y) * width + x) * 4 + 3];
            if (alpha != 0) anySolid = true;
            if (alpha != 255) anyClear = true;
        }
    // Partial alpha such as 128 sets both flags and gives Mixed; an empty region sets neither and
    // counts as Transparent.
    if (!anySolid) return Transparent;
    return anyClear ? Mixed : Opaque;
}

AtlasCoverage::Kind AtlasCoverage::atlasCell(float u, float v)
{
    const float x = u * atlasCells, y = v * atlasCells;
    // Rounds to the nearest cell corner, and the next check allows only a tiny error: u = 0.375
    // gives x = 3 and column 3, while u = 0.4 gives 3.2 and ends as Mixed.
    const auto col = static_cast<std::int64_t>(std::floor(x + 0.5f));
    const auto row = static_cast<std::int64_t>(std::floor(y + 0.5f));
    // A region that is not one whole cell is not known.
    if (std::fabs(x - float(col)) > 1e-4f || std::fabs(y - float(row)) > 1e-4f) return Mixed;
    // u = 1 lands on column 8, one past the last; the signed type lets negative cells be caught
    // here too.
    if (col < 0 || row < 0 || col >= atlasCells || row >= atlasCells) return Mixed;
    return tables().cells[std::size_t(row * atlasCells + col)];
}

bool AtlasCoverage::outlineIsFrame()
{
    return tables().outlineFrame;
}
