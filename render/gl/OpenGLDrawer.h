#pragma once

#include "render/ContentBox.h"
#include "render/Drawer.h"
#include "render/FramePlan.h"
#include "render/GlyphSlots.h"
#include "render/Letterbox.h"
#include "render/MeshRecord.h"
#include "render/RecordedDraw.h"
#include "render/TextureRecord.h"
#include "render/TextureRegistry.h"
#include "render/gl/GLObjectList.h"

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
// screen letterboxed into the window. Every draw is kept in a FramePlan,
// which decides what of it shows, and drawn from there. Its sources go by
// concern: window and context (OpenGLDrawer.cpp), switching the window
// (OpenGLDrawerWindowSwitch.cpp), textures (OpenGLDrawerTextures.cpp), the
// draws kept and replayed (OpenGLDrawerFrame.cpp), drawing primitives
// (OpenGLDrawerPrimitives.cpp), the off-screen buffer, the still and shaders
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
    // The window layer's own toggle when the size stays, else a new video
    // mode; where either fails, or when asked, the window layer's video part
    // is started again and every OpenGL object is made again, each texture
    // from a copy read back before.
    bool switchWindow(std::uint16_t width, std::uint16_t height, bool fullScreen,
                      bool makeAgain) override;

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
                     float b, float a) override;
    void drawStill(std::uint32_t key, const std::function<void(Drawer&)>& paint) override;

    // Filtering for textures made from now on: linear (true) or nearest pixel.
    void setSmoothTextures(bool smooth);
    // The OpenGL texture object behind a handle; 0 for an unknown handle.
    std::uint32_t textureName(Drawer::TextureHandle handle);
    // Every OpenGL object made and not freed, by kind.
    const GLObjectList& glObjects() const { return objects; }

    // Whether the drawer may leave out work that changes no pixel: the
    // frame's draws are kept and drawn at its end, without what later opaque
    // draws hide, the transparent margins of images and regions of clear
    // texels, and unblended where opaque texels replace the pixel; images of
    // pixel art drawn one over another in one place are drawn as one; stills
    // are kept between frames.
    // On from the start; off, everything is drawn as the operations read,
    // which is what pictures drawn with it are compared to.
    void setShortcuts(bool on);
    // Draws what the frame has kept so far; endFrame and captureScreen do it
    // themselves, this is for code that reads the window in between.
    void resolveFrame();

    std::int16_t logicalWidth() const { return logicalW; }
    std::int16_t logicalHeight() const { return logicalH; }

  private:
    // The pen step of the built-in glyphs at a size, and one of them drawn.
    float glyphAdvance(float glyphSize) const;
    void drawGlyph(int slot, float x, float y, float glyphSize, float r, float g, float b, float a);
    void requestAttributes(bool fullScreen, std::int32_t antialiasSamples, bool tell = true);
    bool toggleInPlace(bool fullScreen);
    bool remakeWindow(std::uint16_t width, std::uint16_t height, bool fullScreen);
    std::uint32_t buildShaderProgram(const std::string& vertexPath,
                                     const std::string& fragmentPath);
    void fitSwitchedWindow();
    void readWindowFramebuffer();
    // With `keep` the window's alpha stays as the clears left it (1).
    void keepWindowAlpha(bool keep);
    // A clear of the window's buffers, its alpha to 1.
    void clearWindow(std::uint32_t buffers);
    bool setVideoMode(std::uint16_t width, std::uint16_t height, bool fullScreen,
                      std::int32_t antialiasSamples);
    void loadEntryPoints();
    void fitWindow();
    void clearNewWindow();
    void fillGlyphPlaceholders();
    void fitLetterbox();
    void buildOffscreenBuffer();
    // A new depth renderbuffer of the logical screen's size, or of one pixel
    // until the off-screen buffer is first used.
    std::uint32_t makeDepthImage(bool sized);
    // A new framebuffer object with the listed images attached.
    std::uint32_t makeFramebuffer(GLObjectList::Id colour, GLObjectList::Id depth);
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
    // Uploads and registers an image (taken over) of at most 65535 texels a
    // side; what its texels are is for the caller to tell the plan.
    TextureHandle uploadTexture(unsigned char* pixels, std::uint32_t width, std::uint32_t height,
                                bool smooth, GLObjectList::Kind kind);
    // The frame's clear, done before the first thing drawn into the window.
    void clearIfPending();
    bool stillsPossible() const;
    void keepStill();
    // Shows the kept still as the plan found it seen.
    void showStill(const RecordedDraw& shown);
    bool letterboxFillsWindow() const;
    void forgetStill();

    // The frame kept (OpenGLDrawerFrame.cpp): each call keeps its draw in the
    // plan, where a frame being kept holds it until the frame is resolved;
    // otherwise it is drawn at once.
    bool recording() const;
    RecordedDraw& keep(RecordedDraw::Kind kind, TextureHandle texture);
    void drawUnlessKept();
    // Draws what the plan holds: with shortcuts as the plan finds it seen,
    // else every draw as the call reads.
    void drawKept(bool withShortcuts);
    void replay(const RecordedDraw& draw);
    // A draw of a texture by its passes of quads, and the passes alone.
    void drawPasses(const RecordedDraw& draw);
    void drawQuads(const RecordedDraw& draw);
    void applyBlendMode(std::int32_t mode);

    // Each kind of draw whole, as the call reads (OpenGLDrawerPrimitives.cpp,
    // OpenGLDrawerText.cpp).
    void replaySprite(const RecordedDraw& draw);
    void replayRotated(const RecordedDraw& draw);
    void replaySpriteRegion(const RecordedDraw& draw);
    void replayLine(const RecordedDraw& draw);
    void replayFill(const RecordedDraw& draw);
    void replayGradient(const RecordedDraw& draw);
    void replayText(const RecordedDraw& draw);
    void replayGlyphText(const RecordedDraw& draw);

    std::int16_t logicalW;
    std::int16_t logicalH;
    GLObjectList objects;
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
    // Listed objects, as the still's texture below.
    GLObjectList::Id offscreenFramebuffer = 0;
    TextureHandle offscreenHandle = 0;
    // Off-screen colour textures not yet used, and their depth renderbuffers.
    std::unordered_map<TextureHandle, GLObjectList::Id> unsizedOffscreen;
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
    // The multisampling the window was given, for a window made again.
    std::int32_t samplesInUse = 0;

    // What the shortcuts need to know about the state drawing is in.
    bool shortcuts = true;
    std::int32_t blendMode = Alpha;
    bool translated = false;
    bool offscreenActive = false;
    bool subViewport = false;
    bool multisampled = false;
    bool clearPending = false;
    // The frame's draws and what of them shows; what is known of the
    // textures' texels.
    FramePlan plan;
    bool resolving = false;
    // The kept still: its key, and a texture of the letterbox's size.
    std::uint32_t stillKey = 0;
    bool stillKept = false;
    GLObjectList::Id stillTexture = 0;
    std::uint16_t stillWidth = 0;
    std::uint16_t stillHeight = 0;
};
