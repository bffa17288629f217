/*
 * Works out where each character's cell and rendered image go in a square font atlas, and copies
 * those images in. The constructor does all the measuring: one pass finds the widest advance and
 * tallest glyph, a second fills rows of equal columns while tracking the furthest pixel used, and
 * the side comes last from both. Metrics are matched to characters purely by position, so they
 * must come in FontCharacterSet order. paste stands apart and relies on its arguments alone,
 * normally a placement's paste position.
 */
#include "render/FontAtlasLayout.h"

#include "render/FontCharacterSet.h"
#include "render/TextureWidening.h"

#include <algorithm>
#include <cmath>
#include <cstring>

FontAtlasLayout::FontAtlasLayout(const std::vector<Metrics>& metrics, int lineSkip, int fontHeight)
{
    int maxAdvance = 0;
    int tallest = 0;
    for (const Metrics& m : metrics) {
        maxAdvance = std::max(maxAdvance, m.advance);
        if (m.maxY - m.minY > tallest) tallest = m.maxY - m.minY + 1;
    }
    height = float(std::max({lineSkip, fontHeight, tallest}) + 4);

    const float cell = std::max(float(maxAdvance), height);
    // 81 characters give grid 10. With a widest advance of 20 and a height of 28 the estimate is
    // 10 x 28 = 280.
    const int grid = int(std::sqrt(float(FontCharacterSet::size))) + 1;
    const auto wanted = std::uint32_t(std::max(0.0f, std::trunc(float(grid) * cell)));

    // Each row holds grid + 1 characters; the extents that really get used
    // decide the side when the cell estimate falls short.
    int column = 0;
    float rowTop = 0.0f;
    int extentX = 0;
    int extentY = 0;
    // Metrics beyond the set are ignored; a shorter list gives fewer placements.
    const std::size_t count = std::min<std::size_t>(metrics.size(), FontCharacterSet::size);
    placed.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const Metrics& m = metrics[i];
        const int inkWidth = m.maxX - m.minX;
        Placement p;
        p.info.character = static_cast<unsigned char>(FontCharacterSet::characters()[i]);
        p.info.x = float(column * maxAdvance);
        p.info.y = rowTop;
        p.info.width = float(std::max(m.advance, inkWidth));
        // Ink wider than the advance is centred on it: advance 10 and ink 14 give an offset of -2
        // and a width of 14.
        p.info.xOffset = m.advance >= inkWidth ? 0.0f : float(m.advance - inkWidth) * 0.5f;
        p.info.advance = float(m.advance);
        // SDL_ttf renders only the ink, so a narrow character's left bearing
        // goes back in here; otherwise an "i" would sit at its cell's edge.
        const int bearing = m.advance >= inkWidth ? std::max(0, m.minX) : 0;
        p.pasteX = int(std::trunc(float(column) * float(maxAdvance))) + bearing;
        // Puts every glyph of a row on one baseline: with tallest 20, a maxY of 15 starts 4 pixels
        // below rowTop and a maxY of 10 starts 9 below.
        p.pasteY = int(std::trunc(rowTop)) + int(std::trunc(float(tallest - m.maxY))) - 1;
        placed.push_back(p);

        // The drawn quad spans the cell's width and line height + 2 rows.
        extentX =
            std::max({extentX, p.pasteX + m.imageWidth, int(std::ceil(p.info.x + p.info.width))});
        extentY =
            std::max({extentY, p.pasteY + m.imageHeight, int(std::ceil(rowTop + height + 2.0f))});

        // Wraps after column 10, so a row holds 11 characters. With a widest advance of 40 that
        // reaches x = 440, past an estimate of 400, and the extent decides.
        if (++column > grid) {
            column = 0;
            rowTop += height + 4.0f;
        }
    }
    const std::uint32_t needed = std::uint32_t(std::max({extentX, extentY, 1}));
    atlasSide = std::int32_t(TextureWidening::nextPowerOfTwo(std::max(wanted, needed)));
}

void FontAtlasLayout::paste(unsigned char* atlas, std::int32_t side, const unsigned char* image,
                            int pitch, int width, int height, int x, int y)
{
    if (atlas == nullptr || image == nullptr) return;
    const int firstColumn = std::max(0, -x);
    const int lastColumn = std::min(width, side - x); // exclusive
    // Must come before the copy, where a negative column count would turn into a huge size_t.
    if (firstColumn >= lastColumn) return;
    for (int row = std::max(0, -y); row < height && y + row < side; ++row) {
        std::memcpy(atlas + (std::size_t(y + row) * side + std::size_t(x + firstColumn)) * 4,
                    image + std::size_t(row) * pitch + std::size_t(firstColumn) * 4,
                    std::size_t(lastColumn - firstColumn) * 4);
    }
}
