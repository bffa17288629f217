/*
 * Checks the pixels of the generated line brush and the table from characters to glyph slots.
 */
#include "render/LineBrush.h"
#include "render/GlyphSlots.h"

#include <gtest/gtest.h>

namespace {
TEST(LineBrush, WhiteWithASoftProfileAcrossEveryRow)
{
    // Alpha by column, the same in each row, so the brush fades towards its left and right edges.
    // The loop indexes it with the column, so the brush side may not exceed 8.
    const unsigned char profile[] = {2, 33, 192, 255, 255, 192, 33, 2};
    unsigned char* pixels = LineBrush::pixels();
    for (unsigned row = 0; row < LineBrush::side; ++row)
        for (unsigned column = 0; column < LineBrush::side; ++column) {
            const unsigned char* p = pixels + (row * LineBrush::side + column) * 4;
            EXPECT_EQ(p[0], 255);
            EXPECT_EQ(p[1], 255);
            EXPECT_EQ(p[2], 255);
            EXPECT_EQ(p[3], profile[column]);
        }
    // The caller owns the buffer.
    delete[] pixels;
}

TEST(GlyphSlots, MapsCharactersToTheBuiltInImages)
{
    struct Case {
        unsigned char character;
        int slot;
    };
    // Both letter cases share slots 0 to 25, digits follow from 26 and punctuation from 36.
    // Characters without an image, including bytes above ASCII, give none.
    for (const Case c :
         {Case{'A', 0}, Case{'a', 0}, Case{'Z', 25}, Case{'z', 25}, Case{'0', 26}, Case{'9', 35},
          Case{'.', 36}, Case{',', 37}, Case{'+', 38}, Case{'-', 39}, Case{'!', 40}, Case{'?', 41},
          Case{':', 42}, Case{'_', 43}, Case{' ', GlyphSlots::none}, Case{';', GlyphSlots::none},
          Case{0xC1, GlyphSlots::none}})
        EXPECT_EQ(GlyphSlots::slotOf(c.character), c.slot) << c.character;
}
} // namespace
