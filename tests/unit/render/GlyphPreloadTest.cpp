#include "render/GlyphPreload.h"
#include "render/Drawer.h"
#include "render/ImageLoader.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {
// Records the glyph images it is given; draws nothing.
class GlyphRecorder : public Drawer {
  public:
    struct Glyph {
        std::uint32_t slot, side;
        int whitePixels;
    };
    std::vector<Glyph> glyphs;

    void setGlyphTexture(std::uint32_t slot, unsigned char* pixels, std::uint32_t side) override
    {
        int white = 0;
        for (std::size_t i = 0; i < std::size_t(side) * side; ++i)
            white += pixels[i * 4] == 255 && pixels[i * 4 + 1] == 255 && pixels[i * 4 + 2] == 255;
        glyphs.push_back({slot, side, white});
        delete[] pixels;
    }

    bool openWindow(std::uint16_t, std::uint16_t, bool, std::int32_t) override { return true; }
    void resizeWindow(std::uint16_t, std::uint16_t) override {}
    TextureHandle createTexture(unsigned char* pixels, std::uint32_t, std::uint32_t) override
    {
        delete[] pixels;
        return 0;
    }
    void deleteTexture(TextureHandle) override {}
    std::uint32_t createMesh(float* points, std::int32_t) override
    {
        delete[] points;
        return 0;
    }
    FontHandle loadFont(const std::string&, float) override { return 0; }
    void beginFrame() override {}
    void endFrame() override {}
    unsigned char* captureScreen() override { return nullptr; }
    void drawSprite(TextureHandle, float, float, float, float, float, float, float, float) override
    {
    }
    void drawSpriteRotated(TextureHandle, float, float, float, float, float, float, float, float,
                           float, float, float) override
    {
    }
    void drawSpriteRegion(TextureHandle, float, float, float, float, float, float, float, float,
                          float, float, float, float) override
    {
    }
    void drawMesh(std::uint32_t, TextureHandle, float, float, float, float, float, float, float,
                  float) override
    {
    }
    void drawText(const std::string&, FontHandle, float, float, float, float, float, float, float,
                  float) override
    {
    }
    void drawGlyphText(const std::string&, float, float, float, float, float, float, float) override
    {
    }
    void drawLine(float, float, float, float, float, float, float, float) override {}
    void fillRect(float, float, float, float, std::uint8_t, std::uint8_t, std::uint8_t,
                  std::uint8_t) override
    {
    }
    void fillGradientRect(float, float, float, float, std::uint8_t, std::uint8_t, std::uint8_t,
                          std::uint8_t, std::uint8_t, std::uint8_t, std::uint8_t,
                          std::uint8_t) override
    {
    }
    void translate(float, float) override {}
    void setViewport(std::int16_t, std::int16_t, std::int16_t, std::int16_t) override {}
    void resetViewport() override {}
    std::int32_t viewportWidth() override { return 0; }
    std::int32_t viewportHeight() override { return 0; }
    std::int32_t viewportX() override { return 0; }
    std::int32_t viewportY() override { return 0; }
    void drawRegions(TextureHandle, const std::vector<Region>&, float, float, float, float,
                     bool) override
    {
    }
};

TEST(GlyphPreload, FillsSlotsZeroToFortyTwoWithWhiteSquareImages)
{
    GlyphRecorder drawer;
    GlyphPreload::run(drawer);
    ASSERT_EQ(drawer.glyphs.size(), 43u);
    for (std::uint32_t i = 0; i < 43; ++i) {
        EXPECT_EQ(drawer.glyphs[i].slot, i);
        EXPECT_EQ(drawer.glyphs[i].side, 64u);
        EXPECT_EQ(drawer.glyphs[i].whitePixels, 64 * 64) << i;
    }
}

TEST(GlyphPreload, ImageThatIsNotSquareLeavesTheSlotAlone)
{
    std::ifstream file(std::string(TEST_SOURCE_DIR) + "/tests/unit/images/rgba-7x5.png",
                       std::ios::binary);
    const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(file),
                                           std::istreambuf_iterator<char>()};
    ASSERT_FALSE(bytes.empty());
    GlyphRecorder drawer;
    ImageLoader loader;
    GlyphPreload::loadSlot(drawer, loader, 3, bytes.data(), bytes.size());
    GlyphPreload::loadSlot(drawer, loader, 4, nullptr, 0);
    EXPECT_TRUE(drawer.glyphs.empty());
}

TEST(DrawerBase, OptionalOperationsDoNothing)
{
    GlyphRecorder drawer;
    Drawer& base = drawer;
    EXPECT_FALSE(base.hasShaders());
    EXPECT_FALSE(base.canSupport(Drawer::Shaders));
    EXPECT_FALSE(base.canSupport(Drawer::FrameBuffer));
    EXPECT_EQ(base.offscreenTexture(), 0u);
    EXPECT_EQ(base.loadShaderProgram("a.vert", "a.frag"), 0u);
    base.setBlendMode(Drawer::Additive);
    base.beginOffscreen();
    base.endOffscreen();
    base.useShaderProgram(1, 0.5f);
    base.setSecondaryTexture(2);
}
} // namespace
