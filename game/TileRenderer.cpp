/*
 * Draws the map cells near the camera in two batches, outlines first and then blocks and flames.
 * Each draw works out a clipped range of cells, fills two reusable lists with regions and hands
 * each list to the drawer in one call. The flame picture is the only animated state, and advance
 * alone changes it, so drawing a frame twice gives the same picture.
 */
#include "game/TileRenderer.h"

#include "game/LevelMap.h"
#include "game/TextureCache.h"

#include <cmath>

namespace {
constexpr float atlasSize = 128.0f;
// Atlas cells are sampled 0.001 inside their edges so that their
// neighbours never bleed in.
constexpr float inset = 0.001f;
// The atlas cell's width less the inset on both sides: 0.125 - 2 * 0.001.
constexpr float sampledCell = 0.123f;
// The outline picture (36 x 36) is drawn at twice its size, 4 units beyond
// the cell.
constexpr float outlineSide = 36.0f;
// At this scale 36 becomes 72, which is the 64-unit cell plus the margin of 4 on each side.
constexpr float outlineScale = 2.0f;
constexpr float outlineMargin = 4.0f;
} // namespace

TileRenderer::TileRenderer()
{
    // Codes not listed below keep (0, 0), which is also Grass's cell, so an unlisted code is drawn
    // as Grass. With 256 entries, any byte is a valid index.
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
    // The whole column can lie partly off screen: a cx of 20.7 gives column 9 while the left edge
    // is at 9.7, so that column starts at -44.8 units.
    return static_cast<std::int64_t>(std::trunc(cx)) - 11;
}

std::int64_t TileRenderer::firstRow(float cy)
{
    return static_cast<std::int64_t>(std::trunc(cy)) - 6;
}

bool TileRenderer::hasOutline(std::uint8_t code)
{
    // Codes without a picture of their own also get an outline; only these two are left out.
    return code != Empty && code != Fire;
}

Drawer::Region TileRenderer::atlasRegion(float x, float y, AtlasCell cell)
{
    // 128 x (0.123 + 0.002) x 4: the sampled part of the cell fills the 64 x 64 units.
    const float size = atlasSize * (sampledCell + 2.0f * inset) * 4.0f;
    return {x, y, size, size, cell.u + inset, cell.v + inset, sampledCell, sampledCell};
}

void TileRenderer::draw(Drawer& drawer, const LevelMap& map, float cx, float cy) const
{
    const Drawer::TextureHandle atlasTexture = TextureCache::texture(drawer, "tiles.png", true);
    const Drawer::TextureHandle outlineTexture = TextureCache::texture(drawer, "outline.png", true);

    View view;
    view.left = cx - 11.0f;
    view.top = cy - 6.0f;
    // Clipping keeps map.cell within the map. A view wholly outside leaves the start at or past
    // the end, and the loops then do nothing.
    view.x0 = std::max<std::int64_t>(firstColumn(cx), 0);
    view.x1 = std::min<std::int64_t>(firstColumn(cx) + visibleColumns, map.width());
    view.y0 = std::max<std::int64_t>(firstRow(cy), 0);
    view.y1 = std::min<std::int64_t>(firstRow(cy) + visibleRows, map.height());

    // Every outline goes down before any block, so neighbouring blocks cover
    // each other's outlines and a border remains only towards empty cells.
    collectOutlines(map, view);
    drawer.drawRegions(outlineTexture, outlines, 1.0f, 1.0f, 1.0f, 1.0f);

    // Clearing keeps the vector's storage for the next frame.
    blocks.clear();
    for (std::int64_t row = view.y0; row < view.y1; ++row) {
        for (std::int64_t col = view.x0; col < view.x1; ++col) {
            const std::uint8_t code = map.cell(col, row);
            blocks.push_back(atlasRegion(view.screenX(col), view.screenY(row), atlasCell[code]));
            // The flame is added after the cell's own picture, so it follows that picture in the
            // batch.
            if (code == Fire)
                blocks.push_back(atlasRegion(view.screenX(col), view.screenY(row),
                                             flameFrames[std::size_t(flameFrame)]));
        }
    }
    drawer.drawRegions(atlasTexture, blocks, 1.0f, 1.0f, 1.0f, 1.0f);
}

void TileRenderer::advance()
{
    // Counts down from 6, so the sixth call changes the picture, and the three pictures repeat
    // every 18 calls.
    if (--flameDelay == 0) {
        flameFrame = (flameFrame + 1) % 3;
        flameDelay = 6;
    }
}

void TileRenderer::collectOutlines(const LevelMap& map, const View& view) const
{
    outlines.clear();
    for (std::int64_t row = view.y0; row < view.y1; ++row) {
        for (std::int64_t col = view.x0; col < view.x1; ++col) {
            if (!hasOutline(map.cell(col, row))) continue;
            outlines.push_back({view.screenX(col) - outlineMargin,
                                view.screenY(row) - outlineMargin, outlineSide * outlineScale,
                                outlineSide * outlineScale, 0.0f, 0.0f, 1.0f, 1.0f});
        }
    }
}
