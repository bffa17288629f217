/*
 * Checks how TextLayout::layout breaks text into lines and positions its glyphs, and which index
 * FontCharacterSet gives each character. The wrapping cases come from a table: each text is laid
 * out with equal advances, linesOf turns the glyph positions back into strings, and these are
 * compared with the expected lines. The remaining tests read positions directly, because strings
 * cannot show pen offsets or the advance of bytes that draw nothing.
 */
#include "render/TextLayout.h"
#include "render/FontCharacterSet.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
// Every character advances by `advance`; lines are 30 apart.
constexpr float lineHeight = 30.0f;

std::vector<float> uniformAdvances(float advance)
{
    // The table needs one entry for each character of the set, as advances are looked up by the
    // set's index.
    return std::vector<float>(FontCharacterSet::size, advance);
}

// The laid-out text as one string per line ("" for an empty line), read
// back from the glyph positions.
std::vector<std::string> linesOf(const std::vector<TextLayout::PlacedGlyph>& placed)
{
    std::vector<std::string> lines;
    for (const auto& glyph : placed) {
        const auto line = std::size_t(glyph.y / lineHeight);
        if (lines.size() <= line) lines.resize(line + 1);
        lines[line] += FontCharacterSet::characters()[std::size_t(glyph.index)];
    }
    return lines;
}

// The name becomes part of the test's name, so it must be unique and hold only letters, digits or
// underscores.
struct LayoutCase {
    const char* name;
    std::string text;
    float lineWidth;
    float scale;
    std::vector<std::string> lines;
};

class TextLayoutLines : public testing::TestWithParam<LayoutCase> {};

TEST_P(TextLayoutLines, BreaksAsExpected)
{
    const LayoutCase& c = GetParam();
    // With advances of 20 and a width of 100, "abcdefghijkl" breaks before 'e': four characters
    // take 80, and the fifth would reach 100, which already counts as too wide.
    const auto placed =
        TextLayout::layout(c.text, uniformAdvances(20.0f), c.lineWidth, c.scale, lineHeight);
    EXPECT_EQ(linesOf(placed), c.lines);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TextLayoutLines,
    testing::Values(
        // The space at which the width is reached is dropped.
        LayoutCase{"SpaceAtTheWidth", "aaaa bbbb", 100.0f, 1.0f, {"aaaa", "bbbb"}},
        LayoutCase{"BreakAtTheLastSpace", "aa bb cc dd", 110.0f, 1.0f, {"aa bb", "cc dd"}},
        // Once a line has wrapped at a space, a long word is no longer split.
        LayoutCase{"NoSplitAfterAWrap", "a bbbbbbb", 100.0f, 1.0f, {"a", "bbbbb", "bb"}},
        // A word longer than the line: the overflowing character starts the
        // next line.
        LayoutCase{"LongWordSplit", "abcdefghijkl", 100.0f, 1.0f, {"abcd", "efgh", "ijkl"}},
        LayoutCase{"LineFeeds", "ab\ncd", 1000.0f, 1.0f, {"ab", "cd"}},
        LayoutCase{"LeadingLineFeed", "\nab", 1000.0f, 1.0f, {"", "ab"}},
        LayoutCase{"ScaleCountsInTheWidth", "aaaa", 100.0f, 2.0f, {"aa", "aa"}},
        // A character whose advance alone fills the line stands by itself.
        LayoutCase{"TooWideCharacter", "abc", 10.0f, 1.0f, {"a", "b", "c"}},
        LayoutCase{"Empty", "", 100.0f, 1.0f, {}}),
    [](const testing::TestParamInfo<LayoutCase>& info) { return info.param.name; });

TEST(TextLayout, PenMovesByScaledAdvanceAndLinesByUnscaledHeight)
{
    const auto placed =
        TextLayout::layout("ab\nc", uniformAdvances(10.0f), 1000.0f, 1.5f, lineHeight);
    ASSERT_EQ(placed.size(), 3u);
    EXPECT_FLOAT_EQ(placed[0].x, 0.0f);
    // The scale widens the advance, 10 * 1.5 = 15, while the next line still starts at 30 and not
    // at 45.
    EXPECT_FLOAT_EQ(placed[1].x, 15.0f);
    EXPECT_FLOAT_EQ(placed[1].y, 0.0f);
    EXPECT_FLOAT_EQ(placed[2].x, 0.0f);
    EXPECT_FLOAT_EQ(placed[2].y, lineHeight);
}

TEST(TextLayout, BytesOutsideTheSetDrawNothingAndAdvanceLikeASpace)
{
    std::vector<float> advances = uniformAdvances(10.0f);
    advances[FontCharacterSet::spaceIndex] = 7.0f;
    // The literal is split before the b because a hex escape takes in every hex digit after it,
    // and "\xE9b" would be read as one character.
    const auto placed = TextLayout::layout("a\x01*\xE9"
                                           "b",
                                           advances, 1000.0f, 1.0f, lineHeight);
    ASSERT_EQ(placed.size(), 2u);
    EXPECT_EQ(placed[1].index, FontCharacterSet::indexOf('b'));
    // The 'a' advances by 10, then the three bytes outside the set by 7 each, which puts 'b' at
    // 31.
    EXPECT_FLOAT_EQ(placed[1].x, 10.0f + 3 * 7.0f);
}

TEST(TextLayout, SpacesArePlacedButWrappedSpaceIsNot)
{
    const auto placed =
        TextLayout::layout("aaaa bbbb", uniformAdvances(20.0f), 100.0f, 1.0f, lineHeight);
    // Nine characters give eight glyphs, since the space at the break is dropped; glyph 4 is
    // therefore the first 'b'.
    ASSERT_EQ(placed.size(), 8u);
    EXPECT_FLOAT_EQ(placed[4].x, 0.0f);
    EXPECT_FLOAT_EQ(placed[4].y, lineHeight);
}

TEST(FontCharacterSet, HoldsTheEightyOneCharactersInAtlasOrder)
{
    const auto set = FontCharacterSet::characters();
    EXPECT_EQ(set.size(), 81u);
    EXPECT_EQ(FontCharacterSet::indexOf('a'), 0);
    EXPECT_EQ(FontCharacterSet::indexOf('A'), 26);
    EXPECT_EQ(FontCharacterSet::indexOf('0'), 52);
    EXPECT_EQ(FontCharacterSet::indexOf('+'), 62);
    EXPECT_EQ(FontCharacterSet::indexOf('_'), 79);
    EXPECT_EQ(FontCharacterSet::indexOf(' '), 80);
    EXPECT_EQ(FontCharacterSet::indexOf('\0'), -1);
    EXPECT_EQ(FontCharacterSet::indexOf('*'), -1);
    EXPECT_EQ(FontCharacterSet::indexOf(0xC4), -1);
}
} // namespace
