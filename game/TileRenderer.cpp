#include "game/TileRenderer.h"

#include "game/LevelMap.h"
#include "game/TextureFactory.h"
#include "render/OpenGLDrawer.h"

#include <GL/glew.h>

#include <cmath>

namespace {
bool texturesMade = false;
Drawer::TextureHandle atlasTexture = 0;
Drawer::TextureHandle outlineTexture = 0;
GLuint atlasName = 0;
constexpr float atlasSize = 128.0f;
constexpr float cellSize = 64.0f;
} // namespace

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

void TileRenderer::draw(Drawer& drawer, const LevelMap& map, float cx, float cy)
{
    OpenGLDrawer* gl = TextureFactory::openGL(drawer);
    if (!texturesMade) {
        texturesMade = true;
        atlasTexture = TextureFactory::fromEmbedded(drawer, "tiles.png", true);
        outlineTexture = TextureFactory::fromEmbedded(drawer, "outline.png", true);
        if (gl) atlasName = gl->textureName(atlasTexture);
    }

    const float left = cx - 11.0f;
    const float top = cy - 6.0f;
    const std::int64_t x0 = std::max<std::int64_t>(firstColumn(cx), 0);
    const std::int64_t x1 = std::min<std::int64_t>(firstColumn(cx) + visibleColumns, map.width());
    const std::int64_t y0 = std::max<std::int64_t>(firstRow(cy), 0);
    const std::int64_t y1 = std::min<std::int64_t>(firstRow(cy) + visibleRows, map.height());
    auto screenX = [&](std::int64_t col) { return (static_cast<float>(col) - left) * cellSize; };
    auto screenY = [&](std::int64_t row) { return (static_cast<float>(row) - top) * cellSize; };

    // Every outline goes down before any block, so neighbouring blocks cover
    // each other's outlines and a border remains only towards empty cells.
    for (std::int64_t row = y0; row < y1; ++row)
        for (std::int64_t col = x0; col < x1; ++col)
            if (hasOutline(map.cell(col, row)))
                drawer.drawSprite(outlineTexture, screenX(col) - 4.0f, screenY(row) - 4.0f, 2.0f,
                                  2.0f, 1.0f, 1.0f, 1.0f, 1.0f);

    if (gl) {
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, atlasName);
    }
    for (std::int64_t row = y0; row < y1; ++row) {
        for (std::int64_t col = x0; col < x1; ++col) {
            const std::uint8_t code = map.cell(col, row);
            const AtlasCell cell = atlasCell[code];
            drawAtlasQuad(drawer, gl != nullptr, screenX(col), screenY(row), cell.u + 0.001f,
                          cell.v + 0.001f, 0.123f, 0.123f, 4.0f, 4.0f, 1.0f, 1.0f, 1.0f, 1.0f);
            if (code == Fire) {
                const AtlasCell flame = flameFrames[flameFrame];
                drawAtlasQuad(drawer, gl != nullptr, screenX(col), screenY(row), flame.u + 0.001f,
                              flame.v + 0.001f, 0.123f, 0.123f, 4.0f, 4.0f, 1.0f, 1.0f, 1.0f, 1.0f);
            }
        }
    }
    if (gl) glBindTexture(GL_TEXTURE_2D, 0);

    if (--flameDelay == 0) {
        flameFrame = (flameFrame + 1) % 3;
        flameDelay = 6;
    }
}

void TileRenderer::drawAtlasQuad(Drawer& drawer, bool rawGL, float x, float y, float u, float v,
                                 float du, float dv, float scaleX, float scaleY, float r, float g,
                                 float b, float a)
{
    const float w = atlasSize * (du + 0.002f) * scaleX;
    const float h = atlasSize * (dv + 0.002f) * scaleY;
    if (!rawGL) {
        // Not the OpenGL drawer: the same atlas region at the same size
        // through the drawer's own region operation.
        drawer.drawSpriteRegion(atlasTexture, x, y, u, v, du, dv, w / (atlasSize * du),
                                h / (atlasSize * dv), r, g, b, a);
        return;
    }
    glColor4f(r, g, b, a);
    glBegin(GL_QUADS);
    glTexCoord2f(u, v);
    glVertex2f(x, y);
    glTexCoord2f(u + du, v);
    glVertex2f(x + w, y);
    glTexCoord2f(u + du, v + dv);
    glVertex2f(x + w, y + h);
    glTexCoord2f(u, v + dv);
    glVertex2f(x, y + h);
    glEnd();
}
