#include "render/FontAtlasLayout.h"
#include "render/FontCharacterSet.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
using Metrics = FontAtlasLayout::Metrics;

// A font whose characters all share one shape; its images are as large as
// the ink plus one row, as SDL_ttf renders them.
std::vector<Metrics> uniformFont(int advance, int minY, int maxY, int inkWidth)
{
    Metrics m;
    m.minX = 0;
    m.maxX = inkWidth;
    m.minY = minY;
    m.maxY = maxY;
    m.advance = advance;
    m.imageWidth = inkWidth;
    m.imageHeight = maxY - minY + 1;
    return std::vector<Metrics>(FontCharacterSet::size, m);
}

// Every pasted image and every drawn cell lies inside the atlas.
void expectEverythingInside(const FontAtlasLayout& layout, const std::vector<Metrics>& metrics)
{
    const int side = layout.side();
    EXPECT_EQ(side & (side - 1), 0) << "not a power of two: " << side;
    for (std::size_t i = 0; i < layout.placements().size(); ++i) {
        const auto& p = layout.placements()[i];
        EXPECT_LE(p.pasteX + metrics[i].imageWidth, side) << i;
        EXPECT_LE(p.pasteY + metrics[i].imageHeight, side) << i;
        EXPECT_LE(p.info.x + p.info.width, float(side)) << i;
        EXPECT_LE(p.info.y + layout.lineHeight() + 2.0f, float(side)) << i;
    }
}

TEST(FontAtlasLayout, ElevenCharactersPerRowInSetOrder)
{
    const auto metrics = uniformFont(10, -3, 12, 8);
    const FontAtlasLayout layout(metrics, 18, 17);
    // Line height: the largest of line skip 18, height 17 and ink rows 16, plus 4.
    EXPECT_FLOAT_EQ(layout.lineHeight(), 22.0f);
    const auto& placed = layout.placements();
    ASSERT_EQ(placed.size(), 81u);
    EXPECT_EQ(placed[0].info.character, 'a');
    EXPECT_EQ(placed[80].info.character, ' ');
    EXPECT_FLOAT_EQ(placed[10].info.x, 100.0f);
    EXPECT_FLOAT_EQ(placed[10].info.y, 0.0f);
    EXPECT_FLOAT_EQ(placed[11].info.x, 0.0f);
    EXPECT_FLOAT_EQ(placed[11].info.y, 26.0f); // line height + 4
    // Images hang from the cell top so that baselines line up.
    EXPECT_EQ(placed[11].pasteY, 26 + (16 - 12) - 1);
    EXPECT_EQ(placed[11].pasteX, 0);
    EXPECT_FLOAT_EQ(placed[11].info.advance, 10.0f);
}

TEST(FontAtlasLayout, NarrowInkKeepsItsLeftBearingInsideTheCell)
{
    auto metrics = uniformFont(16, -1, 23, 4);
    metrics[FontCharacterSet::indexOf('i')].minX = 6;
    metrics[FontCharacterSet::indexOf('i')].maxX = 10;
    const FontAtlasLayout layout(metrics, 47, 48);
    const auto& i = layout.placements()[std::size_t(FontCharacterSet::indexOf('i'))];
    EXPECT_FLOAT_EQ(i.info.x, 8 * 16.0f);
    EXPECT_EQ(i.pasteX, 8 * 16 + 6);
    EXPECT_FLOAT_EQ(i.info.width, 16.0f);
    EXPECT_FLOAT_EQ(i.info.xOffset, 0.0f);
}

TEST(FontAtlasLayout, WideInkIsCentredOnTheAdvance)
{
    const auto metrics = uniformFont(10, 0, 10, 14);
    const FontAtlasLayout layout(metrics, 12, 12);
    EXPECT_FLOAT_EQ(layout.placements()[0].info.width, 14.0f);
    EXPECT_FLOAT_EQ(layout.placements()[0].info.xOffset, -2.0f);
}

TEST(FontAtlasLayout, AtlasGrowsUntilEveryGlyphFits)
{
    // Small line height against wide characters: the cell estimate of ten
    // cells per side is too small for eleven columns and eight rows.
    for (const auto& metrics : {uniformFont(10, -3, 12, 8), uniformFont(6, 0, 5, 12),
                                uniformFont(40, -10, 30, 60), uniformFont(3, 0, 2, 3)}) {
        const FontAtlasLayout layout(metrics, 4, 4);
        expectEverythingInside(layout, metrics);
    }
}

TEST(FontAtlasLayout, PasteClipsAtTheAtlasEdges)
{
    const int side = 4;
    std::vector<unsigned char> atlas(side * side * 4, 0);
    const std::vector<unsigned char> image(3 * 3 * 4, 9);
    FontAtlasLayout::paste(atlas.data(), side, image.data(), 3 * 4, 3, 3, 2, -1);
    auto alpha = [&](int x, int y) { return atlas[std::size_t((y * side + x) * 4 + 3)]; };
    EXPECT_EQ(alpha(2, 0), 9);
    EXPECT_EQ(alpha(3, 1), 9);
    EXPECT_EQ(alpha(3, 2), 0);
    EXPECT_EQ(alpha(1, 0), 0);
    // Entirely outside: nothing at all.
    FontAtlasLayout::paste(atlas.data(), side, image.data(), 3 * 4, 3, 3, 4, 0);
    FontAtlasLayout::paste(atlas.data(), side, image.data(), 3 * 4, 3, 3, -3, 0);
    int painted = 0;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            painted += alpha(x, y) != 0;
    EXPECT_EQ(painted, 4);
}
} // namespace
