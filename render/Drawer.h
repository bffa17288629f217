#pragma once

#include "render/FontAtlas.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Abstract drawing interface over a fixed logical screen (1280 x 720 in this
// game), origin top-left, y downwards. Angles are degrees, clockwise on screen.
// The order of the virtual operations is part of the interface.
class Drawer {
  public:
    using TextureHandle = std::uint32_t;
    using FontHandle = std::uint32_t;

    enum BlendMode : std::int32_t { Alpha = 0, Additive = 1, Subtractive = 2 };
    enum Feature : std::int32_t { Shaders = 0, FrameBuffer = 1 };

    // A part of an image drawn at an explicit size: (u, v) and (du, dv) are
    // its top-left corner and size in fractions of the image, (x, y) and
    // (width, height) where it lands in logical units.
    struct Region {
        float x, y, width, height;
        float u, v, du, dv;
    };

    virtual ~Drawer() = default;

    virtual bool openWindow(std::uint16_t width, std::uint16_t height, bool fullScreen,
                            std::int32_t antialiasSamples) = 0;
    virtual void resizeWindow(std::uint16_t width, std::uint16_t height) = 0;

    // Takes over `pixels` (new[]-allocated RGBA, rows top to bottom).
    virtual TextureHandle createTexture(unsigned char* pixels, std::uint32_t width,
                                        std::uint32_t height) = 0;
    virtual void deleteTexture(TextureHandle handle) = 0;
    // Takes over `points` (new[]-allocated x, y pairs).
    virtual std::uint32_t createMesh(float* points, std::int32_t count) = 0;
    virtual std::uint32_t loadShaderProgram(const std::string& vertexPath,
                                            const std::string& fragmentPath)
    {
        (void)vertexPath;
        (void)fragmentPath;
        return 0;
    }
    virtual bool hasShaders() { return false; }
    virtual FontHandle loadFont(const std::string& fileName, float pointSize) = 0;
    // The same for a font rendered already (FontAtlasRenderer, on any thread):
    // its messages are told now, as loadFont tells its own.
    virtual FontHandle addFont(FontAtlas atlas) = 0;

    virtual void beginFrame() = 0;
    virtual void endFrame() = 0;
    // width x height x 3 bytes, bottom row first; the caller delete[]s it.
    virtual unsigned char* captureScreen() = 0;

    virtual void useShaderProgram(std::uint32_t program, float parameter)
    {
        (void)program;
        (void)parameter;
    }
    virtual void setSecondaryTexture(TextureHandle handle) { (void)handle; }
    virtual void setBlendMode(std::int32_t mode) { (void)mode; }

    virtual void drawSprite(TextureHandle handle, float x, float y, float scaleX, float scaleY,
                            float r, float g, float b, float a) = 0;
    virtual void drawSpriteRotated(TextureHandle handle, float x, float y, float angle,
                                   float pivotX, float pivotY, float scaleX, float scaleY, float r,
                                   float g, float b, float a) = 0;
    virtual void drawSpriteRegion(TextureHandle handle, float x, float y, float u, float v,
                                  float widthFraction, float heightFraction, float scaleX,
                                  float scaleY, float r, float g, float b, float a) = 0;
    virtual void drawMesh(std::uint32_t mesh, TextureHandle handle, float x, float y, float scaleX,
                          float scaleY, float r, float g, float b, float a) = 0;
    virtual void drawText(const std::string& text, FontHandle font, float x, float y,
                          float lineWidth, float scale, float r, float g, float b, float a) = 0;
    virtual void drawGlyphText(const std::string& text, float x, float y, float glyphSize, float r,
                               float g, float b, float a) = 0;
    virtual void drawLine(float x1, float y1, float x2, float y2, float r, float g, float b,
                          float a) = 0;
    virtual void fillRect(float x, float y, float width, float height, std::uint8_t r,
                          std::uint8_t g, std::uint8_t b, std::uint8_t a) = 0;
    virtual void fillGradientRect(float x, float y, float width, float height, std::uint8_t topR,
                                  std::uint8_t topG, std::uint8_t topB, std::uint8_t topA,
                                  std::uint8_t bottomR, std::uint8_t bottomG, std::uint8_t bottomB,
                                  std::uint8_t bottomA) = 0;
    virtual void translate(float dx, float dy) = 0;

    virtual void setViewport(std::int16_t x, std::int16_t y, std::int16_t width,
                             std::int16_t height) = 0;
    virtual void resetViewport() = 0;
    virtual std::int32_t viewportWidth() = 0;
    virtual std::int32_t viewportHeight() = 0;
    virtual std::int32_t viewportX() = 0;
    virtual std::int32_t viewportY() = 0;

    virtual void beginOffscreen() {}
    virtual void endOffscreen() {}
    virtual TextureHandle offscreenTexture() { return 0; }
    virtual bool canSupport(std::int32_t feature)
    {
        (void)feature;
        return false;
    }

    // Takes over `pixels` (new[]-allocated RGBA, side x side).
    virtual void setGlyphTexture(std::uint32_t slot, unsigned char* pixels, std::uint32_t side) = 0;

    // Many regions of one image in one draw, all in one colour: on texture
    // unit 0 only (no secondary texture, no uniforms), under the current
    // blend mode. The tile map draws through it.
    virtual void drawRegions(TextureHandle handle, const std::vector<Region>& regions, float r,
                             float g, float b, float a) = 0;

    // A picture that is the same in every frame that shows it, the first
    // thing the frame draws, covering the whole logical screen: `paint`
    // draws it. Every call with the same key must paint the same
    // picture. A drawer may keep what `paint` drew and show that instead of
    // painting again; this one paints every time.
    virtual void drawStill(std::uint32_t key, const std::function<void(Drawer&)>& paint)
    {
        (void)key;
        paint(*this);
    }

    // Goes to full screen or back to a window of the given size, keeping
    // every texture, font and mesh handle valid; `makeAgain` makes a new
    // window instead of changing the one there is. False when the drawer
    // cannot switch; the window is then as it was.
    virtual bool switchWindow(std::uint16_t width, std::uint16_t height, bool fullScreen,
                              bool makeAgain)
    {
        (void)width, (void)height, (void)fullScreen, (void)makeAgain;
        return false;
    }
};
