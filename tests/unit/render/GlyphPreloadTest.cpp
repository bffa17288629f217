/*
 * Runs the glyph preload against a drawer that records its calls, and checks what the Drawer base
 * class does when an operation is not overridden.
 */
#include "render/GlyphPreload.h"
#include "render/Drawer.h"
#include "render/ImageLoader.h"
#include "tests/support/RecordingDrawer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {
TEST(GlyphPreload, FillsSlotsZeroToFortyTwoWithWhiteSquareImages)
{
    RecordingDrawer drawer;
    GlyphPreload::run(drawer);
    const auto glyphs = drawer.named("setGlyphTexture");
    // Fatal, because the loop below indexes all 43 records.
    ASSERT_EQ(glyphs.size(), 43u);
    for (std::uint32_t i = 0; i < 43; ++i) {
        EXPECT_EQ(glyphs[i].args[0], float(i));        // slot
        EXPECT_EQ(glyphs[i].args[1], 64.0f);           // side
        // All 64 x 64 = 4096 pixels must be white.
        EXPECT_EQ(glyphs[i].args[2], 64.0f * 64) << i; // white pixels
    }
}

TEST(GlyphPreload, ImageThatIsNotSquareLeavesTheSlotAlone)
{
    // This 7 x 5 image decodes properly, so only its shape can be the reason that slot 3 stays
    // unset.
    std::ifstream file(std::string(TEST_SOURCE_DIR) + "/tests/unit/images/rgba-7x5.png",
                       std::ios::binary);
    const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(file),
                                           std::istreambuf_iterator<char>()};
    ASSERT_FALSE(bytes.empty());
    RecordingDrawer drawer;
    ImageLoader loader;
    GlyphPreload::loadSlot(drawer, loader, 3, bytes.data(), bytes.size());
    // No data at all takes the other way out: decoding fails and no texture is set.
    GlyphPreload::loadSlot(drawer, loader, 4, nullptr, 0);
    EXPECT_TRUE(drawer.named("setGlyphTexture").empty());
}

TEST(DrawerBase, OptionalOperationsDoNothing)
{
    RecordingDrawer drawer;
    // Calls through the base reach Drawer's own versions where the recorder has none.
    Drawer& base = drawer;
    EXPECT_FALSE(base.hasShaders());
    EXPECT_FALSE(base.canSupport(Drawer::Shaders));
    EXPECT_FALSE(base.canSupport(Drawer::FrameBuffer));
    EXPECT_EQ(base.offscreenTexture(), 0u);
    EXPECT_EQ(base.loadShaderProgram("a.vert", "a.frag"), 0u);
    // The qualified name bypasses virtual dispatch.
    base.Drawer::setBlendMode(Drawer::Additive); // the recorder overrides this one
    base.beginOffscreen();
    base.endOffscreen();
    base.useShaderProgram(1, 0.5f);
    base.setSecondaryTexture(2);
}
} // namespace
