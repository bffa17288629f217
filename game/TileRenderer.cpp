#include "game/TileRenderer.h"

#include "game/AtlasCoverage.h"
#include "game/LevelMap.h"
#include "game/TextureCache.h"

#include <cmath>

namespace {
constexpr float atlasSize = 128.0f;
constexpr float cellSize = 64.0f;
// Atlas cells are sampled 0.001 inside their edges so that their
// neighbours never bleed in.
constexpr float inset = 0.001f;
constexpr float sampledCell = 0.123f;
// The outline picture is drawn at twice its size, 4 units beyond the cell.
constexpr float outlineScale = 2.0f;
constexpr float outlineMargin = 4.0f;
} // namespace

bool TileRenderer::plainDrawing = false;

TileRenderer::TileRenderer()
{
    atlasCell.fill({0.0f, 0.0f});
    atlasCell[Earth] = {0.125f, 0.0f};
    atlasCell[Grass] = {0.0f, 0.0f};
    atlasCell[Stone] = {0.25f, 0.0f};
    atlasCell[WindowPanel] = {0.5f, 0.0f};
    atlasCell[DarkPanel] = {0.625f, 0.0f};
    atlasCell[WhiteBlock] = {0.375f, 0.0f};
    atlasCell[Fire] = {0.875f, 0.875f};
    atlasCell[Empty] = {0.875f, 0.875f};
    flameFrames = {AtlasCell{0.0f, 0.875f}, AtlasCell{0.125f, 0.875f}, AtlasCell{0.25f, 0.875f}};
}

std::int64_t TileRenderer::firstColumn(float cx)
{
    return static_cast<std::int64_t>(std::trunc(cx)) - 11;
}

std::int64_t TileRenderer::firstRow(float cy)
{
    return static_cast<std::int64_t>(std::trunc(cy)) - 6;
}

bool TileRenderer::hasOutline(std::uint8_t code)
{
    return code != Empty && code != Fire;
}

Drawer::Region TileRenderer::atlasRegion(float x, float y, AtlasCell cell)
{
    // 128 x (0.123 + 0.002) x 4: the sampled part of the cell fills the 64 x 64 units.
    const float size = atlasSize * (sampledCell + 2.0f * inset) * 4.0f;
    return {x, y, size, size, cell.u + inset, cell.v + inset, sampledCell, sampledCell};
}

std::uint8_t TileRenderer::coverageOf(AtlasCell cell) const
{
    return plainDrawing ? AtlasCoverage::Mixed : AtlasCoverage::atlasCell(cell.u, cell.v);
}

void TileRenderer::draw(Drawer& drawer, const LevelMap& map, float cx, float cy)
{
    draw(drawer, map, cx, cy, Drawer::Area{});
}

bool TileRenderer::isHidden(const Drawer::Region& region) const
{
    return hidden.width > 0.0f && region.x >= hidden.x &&
           region.x + region.width <= hidden.x + hidden.width && region.y >= hidden.y &&
           region.y + region.height <= hidden.y + hidden.height;
}

void TileRenderer::draw(Drawer& drawer, const LevelMap& map, float cx, float cy,
                        const Drawer::Area& hiddenArea)
{
    hidden = plainDrawing ? Drawer::Area{} : hiddenArea;
    const Drawer::TextureHandle atlasTexture = TextureCache::texture(drawer, "tiles.png", true);
    const Drawer::TextureHandle outlineTexture = TextureCache::texture(drawer, "outline.png", true);

    View view;
    view.left = cx - 11.0f;
    view.top = cy - 6.0f;
    view.x0 = std::max<std::int64_t>(firstColumn(cx), 0);
    view.x1 = std::min<std::int64_t>(firstColumn(cx) + visibleColumns, map.width());
    view.y0 = std::max<std::int64_t>(firstRow(cy), 0);
    view.y1 = std::min<std::int64_t>(firstRow(cy) + visibleRows, map.height());

    // Every outline goes down before any block, so neighbouring blocks cover
    // each other's outlines and a border remains only towards empty cells.
    collectOutlines(map, view);
    std::erase_if(outlines, [this](const Drawer::Region& piece) { return isHidden(piece); });
    drawer.drawRegions(outlineTexture, outlines, 1.0f, 1.0f, 1.0f, 1.0f, false);

    // Blocks do not overlap, so the opaque ones may all go first.
    opaqueBlocks.clear();
    blocks.clear();
    for (std::int64_t row = view.y0; row < view.y1; ++row) {
        for (std::int64_t col = view.x0; col < view.x1; ++col) {
            const std::uint8_t code = map.cell(col, row);
            addBlock(view.screenX(col), view.screenY(row), atlasCell[code]);
            if (code == Fire)
                addBlock(view.screenX(col), view.screenY(row), flameFrames[flameFrame]);
        }
    }
    drawer.drawRegions(atlasTexture, opaqueBlocks, 1.0f, 1.0f, 1.0f, 1.0f, true);
    drawer.drawRegions(atlasTexture, blocks, 1.0f, 1.0f, 1.0f, 1.0f, false);

    if (--flameDelay == 0) {
        flameFrame = (flameFrame + 1) % 3;
        flameDelay = 6;
    }
}

void TileRenderer::addBlock(float x, float y, AtlasCell cell)
{
    const Drawer::Region region = atlasRegion(x, y, cell);
    if (isHidden(region)) return;
    switch (coverageOf(cell)) {
    case AtlasCoverage::Transparent:
        return; // adds nothing to any pixel
    case AtlasCoverage::Opaque:
        opaqueBlocks.push_back(region);
        return;
    default:
        blocks.push_back(region);
    }
}

void TileRenderer::collectOutlines(const LevelMap& map, const View& view)
{
    outlines.clear();
    const bool whole = plainDrawing || !AtlasCoverage::outlineIsFrame();
    // A neighbour whose opaque block is drawn hides the outline over it.
    auto hidden = [&](std::int64_t col, std::int64_t row) {
        return col >= view.x0 && col < view.x1 && row >= view.y0 && row < view.y1 &&
               coverageOf(atlasCell[map.cell(col, row)]) == AtlasCoverage::Opaque;
    };
    constexpr float side = float(AtlasCoverage::outlineSide);
    constexpr float frame = float(AtlasCoverage::outlineFrame);
    for (std::int64_t row = view.y0; row < view.y1; ++row) {
        for (std::int64_t col = view.x0; col < view.x1; ++col) {
            if (!hasOutline(map.cell(col, row))) continue;
            const float x = view.screenX(col) - outlineMargin;
            const float y = view.screenY(row) - outlineMargin;
            if (whole) {
                outlines.push_back(
                    {x, y, side * outlineScale, side * outlineScale, 0.0f, 0.0f, 1.0f, 1.0f});
                continue;
            }
            // The frame in three bands each way (the two edges, the inside),
            // each piece drawn where the neighbour under it does not hide it.
            const float start[3] = {0.0f, frame, side - frame};
            const float size[3] = {frame, side - 2.0f * frame, frame};
            for (int band = 0; band < 3; ++band) {
                for (int column = 0; column < 3; ++column) {
                    if (band == 1 && column == 1) continue; // the transparent inside
                    if (hidden(col + column - 1, row + band - 1)) continue;
                    outlines.push_back({x + start[column] * outlineScale,
                                        y + start[band] * outlineScale, size[column] * outlineScale,
                                        size[band] * outlineScale, start[column] / side,
                                        start[band] / side, size[column] / side,
                                        size[band] / side});
                }
            }
        }
    }
}

void TileRenderer::openAreas(const LevelMap& map, float cx, float cy,
                             std::vector<Drawer::Area>& areas) const
{
    areas.clear();
    const float left = cx - 11.0f;
    const float top = cy - 6.0f;
    const std::int64_t col0 = firstColumn(cx), row0 = firstRow(cy);
    auto screenX = [left](std::int64_t col) { return (float(col) - left) * cellSize; };
    auto screenY = [top](std::int64_t row) { return (float(row) - top) * cellSize; };
    // Blocks meet only if each fills its cell exactly; else nothing is left out.
    const float side = atlasRegion(0.0f, 0.0f, AtlasCell{0.0f, 0.0f}).width;
    auto opaque = [&](std::int64_t col, std::int64_t row) {
        return side == cellSize && col >= 0 && col < map.width() && row >= 0 &&
               row < map.height() &&
               coverageOf(atlasCell[map.cell(col, row)]) == AtlasCoverage::Opaque;
    };
    for (std::int64_t row = row0; row < row0 + visibleRows; ++row) {
        // Edges where the blocks' own edges are, so that the two meet exactly.
        const float y = screenY(row);
        std::int64_t col = col0;
        while (col < col0 + visibleColumns) {
            if (opaque(col, row)) {
                ++col;
                continue;
            }
            const float x = col == col0 ? screenX(col) : screenX(col - 1) + side;
            while (col < col0 + visibleColumns && !opaque(col, row))
                ++col;
            areas.push_back({x, y, screenX(col) - x, side});
        }
    }
}
