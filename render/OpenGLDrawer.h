#pragma once

#include "render/ContentBox.h"
#include "render/Drawer.h"
#include "render/GlyphSlots.h"
#include "render/Letterbox.h"
#include "render/MeshRecord.h"
#include "render/TextureRecord.h"
#include "render/TextureRegistry.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class OpenGLFont;
struct FramebufferFunctions;
struct ShaderEntryPoints;

// The one Drawer: OpenGL 1.x immediate mode in an SDL 1.2 window, the logical
// screen letterboxed into the window. Its sources go by concern: window and
// context (OpenGLDrawer.cpp), textures (OpenGLDrawerTextures.cpp), drawing
// primitives (OpenGLDrawerPrimitives.cpp), the off-screen buffer and shaders
// (OpenGLDrawerOffscreen.cpp) and text (OpenGLDrawerText.cpp). No OpenGL
// header reaches the includers of this one.
class OpenGLDrawer : public Drawer {
  public:
    OpenGLDrawer(std::int16_t logicalWidth, std::int16_t logicalHeight);
    ~OpenGLDrawer() override;

    OpenGLDrawer(const OpenGLDrawer&) = delete;
    OpenGLDrawer& operator=(const OpenGLDrawer&) = delete;

    bool openWindow(std::uint16_t width, std::uint16_t height, bool fullScreen,
                    std::int32_t antialiasSamples) override;
    void resizeWindow(std::uint16_t width, std::uint16_t height) override;

    TextureHandle createTexture(unsigned char* pixels, std::uint32_t width,
                                std::uint32_t height) override;
    void deleteTexture(TextureHandle handle) override;
    std::uint32_t createMesh(float* points, std::int32_t count) override;
    std::uint32_t loadShaderProgram(const std::string& vertexPath,
                                    const std::string& fragmentPath) override;
    bool hasShaders() override;
    FontHandle loadFont(const std::string& fileName, float pointSize) override;
    FontHandle addFont(FontAtlas atlas) override;

    void beginFrame() override;
    void endFrame() override;
    unsigned char* captureScreen() override;

    void useShaderProgram(std::uint32_t program, float parameter) override;
    void setSecondaryTexture(TextureHandle handle) override;
    void setBlendMode(std::int32_t mode) override;

    void drawSprite(TextureHandle handle, float x, float y, float scaleX, float scaleY, float r,
                    float g, float b, float a) override;
    void drawSpriteRotated(TextureHandle handle, float x, float y, float angle, float pivotX,
                           float pivotY, float scaleX, float scaleY, float r, float g, float b,
                           float a) override;
    void drawSpriteRegion(TextureHandle handle, float x, float y, float u, float v,
                          float widthFraction, float heightFraction, float scaleX, float scaleY,
                          float r, float g, float b, float a) override;
    void drawMesh(std::uint32_t mesh, TextureHandle handle, float x, float y, float scaleX,
                  float scaleY, float r, float g, float b, float a) override;
    void drawText(const std::string& text, FontHandle font, float x, float y, float lineWidth,
                  float scale, float r, float g, float b, float a) override;
    void drawGlyphText(const std::string& text, float x, float y, float glyphSize, float r, float g,
                       float b, float a) override;
    void drawLine(float x1, float y1, float x2, float y2, float r, float g, float b,
                  float a) override;
    void fillRect(float x, float y, float width, float height, std::uint8_t r, std::uint8_t g,
                  std::uint8_t b, std::uint8_t a) override;
    void fillGradientRect(float x, float y, float width, float height, std::uint8_t topR,
                          std::uint8_t topG, std::uint8_t topB, std::uint8_t topA,
                          std::uint8_t bottomR, std::uint8_t bottomG, std::uint8_t bottomB,
                          std::uint8_t bottomA) override;
    void translate(float dx, float dy) override;

    void setViewport(std::int16_t x, std::int16_t y, std::int16_t width,
                     std::int16_t height) override;
    void resetViewport() override;
    std::int32_t viewportWidth() override;
    std::int32_t viewportHeight() override;
    std::int32_t viewportX() override;
    std::int32_t viewportY() override;

    void beginOffscreen() override;
    void endOffscreen() override;
    TextureHandle offscreenTexture() override;
    bool canSupport(std::int32_t feature) override;

    void setGlyphTexture(std::uint32_t slot, unsigned char* pixels, std::uint32_t side) override;
    void drawRegions(TextureHandle handle, const std::vector<Region>& regions, float r, float g,
                     float b, float a, bool opaque) override;
    void drawStill(std::uint32_t key, const std::function<void(Drawer&)>& paint) override;
    void drawStill(std::uint32_t key, const std::function<void(Drawer&)>& paint,
                   const std::vector<Area>& shown) override;

    // Filtering for textures made from now on: linear (true) or nearest pixel.
    void setSmoothTextures(bool smooth);
    // The OpenGL texture object behind a handle; 0 for an unknown handle.
    std::uint32_t textureName(Drawer::TextureHandle handle);

    // Whether the drawer may leave out work that changes no pixel: stills
    // kept between frames, transparent margins of sprites, blending of
    // opaque regions. On from the start; off, everything is drawn as the
    // operations read, which is what pictures drawn with it are compared to.
    void setShortcuts(bool on);

    std::int16_t logicalWidth() const { return logicalW; }
    std::int16_t logicalHeight() const { return logicalH; }

  private:
    // The pen step of the built-in glyphs at a size, and one of them drawn.
    float glyphAdvance(float glyphSize) const;
    void drawGlyph(int slot, float x, float y, float glyphSize, float r, float g, float b, float a);
    void requestAttributes(bool fullScreen, std::int32_t antialiasSamples);
    bool setVideoMode(std::uint16_t width, std::uint16_t height, bool fullScreen,
                      std::int32_t antialiasSamples);
    void loadEntryPoints();
    void fitWindow();
    void fillGlyphPlaceholders();
    void fitLetterbox();
    void buildOffscreenBuffer();
    // Gives an off-screen buffer still at its first one-pixel size the
    // logical screen's size; nothing for any other handle.
    void sizeOffscreenBuffer(TextureHandle handle);
    // The record of a texture about to be bound, its image sized first.
    const TextureRecord* boundTexture(TextureHandle handle);
    void setStartingState();
    void ensureLineBrush();
    void bindWindowFramebuffer();
    // Binds a record's texture on unit 0 and the secondary texture on unit 1.
    void bindWithSecondary(const TextureRecord& record);
    void cleanUpTextureUnits();
    void setIntUniform(std::int32_t location, std::int32_t value);
    void selectTextureUnit(unsigned unit);
    // The part of a texture worth drawing under the current state, or null
    // when the whole image must be drawn.
    const ContentBox* trimmedBox(TextureHandle handle) const;
    // The frame's clear, done before the first thing drawn into the window.
    void clearIfPending();
    bool stillsPossible() const;
    void keepStill();
    // Shows the kept still over `shown`, or all of it for none.
    void drawStillShowing(std::uint32_t key, const std::function<void(Drawer&)>& paint,
                          const std::vector<Area>* shown);
    void showStill(const std::vector<Area>* shown);
    void forgetStill();

    std::int16_t logicalW;
    std::int16_t logicalH;
    TextureRegistry textures;
    std::vector<MeshRecord> meshes;
    std::array<TextureRecord, GlyphSlots::count> glyphs{};
    std::int32_t glyphPad = 0;
    std::vector<std::unique_ptr<OpenGLFont>> fonts;
    TextureHandle secondaryTexture = 0;
    std::int32_t baseLocation = -1;
    std::int32_t secondLocation = -1;
    std::int32_t shaderParamLocation = -1;
    std::uint16_t windowW = 1024;
    std::uint16_t windowH = 768;
    Letterbox letterbox{0.0f, 0.0f, 1024.0f, 768.0f};
    bool smoothTextures = true;
    std::uint32_t offscreenFramebuffer = 0;
    TextureHandle offscreenHandle = 0;
    // Off-screen colour textures not yet used, and their depth renderbuffers.
    std::unordered_map<TextureHandle, std::uint32_t> unsizedOffscreen;
    bool shadersAvailable = true;
    std::unique_ptr<ShaderEntryPoints> shader;
    // What a program being current means for the uniform calls of the draws.
    std::uint32_t currentProgram = 0;
    std::unique_ptr<FramebufferFunctions> framebuffers;
    // The window's own framebuffer: 0 normally, another name when the window
    // layer draws through a framebuffer object of its own.
    std::int32_t windowFramebuffer = 0;
    TextureHandle lineBrush = 0;
    bool contextReady = false;

    // What the shortcuts need to know about the state drawing is in.
    bool shortcuts = true;
    std::int32_t blendMode = Alpha;
    bool translated = false;
    bool offscreenActive = false;
    bool subViewport = false;
    bool multisampled = false;
    bool clearPending = false;
    std::unordered_map<TextureHandle, ContentBox> contentBoxes;
    // The kept still: its key, and a texture of the letterbox's size.
    std::uint32_t stillKey = 0;
    bool stillKept = false;
    std::uint32_t stillTexture = 0;
    std::uint16_t stillWidth = 0;
    std::uint16_t stillHeight = 0;
};
