#include "render/gl/OpenGLDrawer.h"

#include "platform/Environment.h"
#include "render/AntialiasFallback.h"
#include "render/LineBrush.h"
#include "render/gl/FramebufferFunctions.h"
#include "render/gl/OpenGLFont.h"
#include "render/gl/ShaderEntryPoints.h"
#include "render/gl/TtfGuard.h"

#include <GL/glew.h>
#include <GL/glu.h>
#include <SDL.h>

#include <cstring>
#include <iostream>

// Window and context: construction, the video mode, the letterbox, the
// starting OpenGL state, frames and viewports.

namespace {
void requestAttribute(SDL_GLattr attribute, int value, const char* failure, bool tell = true)
{
    if (SDL_GL_SetAttribute(attribute, value) < 0 && tell) std::cout << failure << std::endl;
}

// Truncates towards zero and keeps 16 bits, as the viewport arithmetic wants;
// going through 32 bits keeps out-of-range values defined.
std::int16_t toShort(float value)
{
    if (!(value > -2147483648.0f && value < 2147483648.0f)) return 0;
    return static_cast<std::int16_t>(static_cast<std::int32_t>(value));
}
} // namespace

OpenGLDrawer::OpenGLDrawer(std::int16_t logicalWidth, std::int16_t logicalHeight)
    : logicalW(logicalWidth), logicalH(logicalHeight),
      shader(std::make_unique<ShaderEntryPoints>(ShaderEntryPoints::standIns())),
      framebuffers(std::make_unique<FramebufferFunctions>()),
      plan(textures, logicalWidth, logicalHeight,
           [this](unsigned char* pixels, std::uint32_t width, std::uint32_t height) {
               return uploadTexture(pixels, width, height, false, GLObjectList::Kind::StackPicture);
           })
{
    TtfGuard::ensureStarted();
}

OpenGLDrawer::~OpenGLDrawer() = default;

bool OpenGLDrawer::openWindow(std::uint16_t width, std::uint16_t height, bool fullScreen,
                              std::int32_t antialiasSamples)
{
    windowW = width;
    windowH = height;
    requestAttributes(fullScreen, antialiasSamples);
    // Without a video mode there is no OpenGL context to set up.
    if (!setVideoMode(width, height, fullScreen, antialiasSamples)) return false;
    contextReady = true;

    readWindowFramebuffer();
    loadEntryPoints();
    fillGlyphPlaceholders();
    clearNewWindow();
    fitWindow();
    return true;
}

// All of a new window black, the letterbox's bars too.
void OpenGLDrawer::clearNewWindow()
{
    glViewport(0, 0, windowW, windowH);
    clearWindow(GL_COLOR_BUFFER_BIT);
}

// Some window layers draw the window through a framebuffer object of their
// own; going "back to the window" must return to that one.
void OpenGLDrawer::readWindowFramebuffer()
{
    GLint bound = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    glGetError(); // drivers without framebuffer objects reject the query
    windowFramebuffer = bound;
    GLint sampleBuffers = 0;
    glGetIntegerv(GL_SAMPLE_BUFFERS, &sampleBuffers);
    multisampled = sampleBuffers > 0;
}

// Blending leaves the alpha below 1 at every glyph's and sprite's edge, and
// a compositor may show the window through it: the desktop would shine
// through as outlines. So in the window only the clears, with alpha 1,
// write alpha; the off-screen buffer keeps the alpha drawn into it.
void OpenGLDrawer::keepWindowAlpha(bool keep)
{
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, keep ? GL_FALSE : GL_TRUE);
}

void OpenGLDrawer::clearWindow(std::uint32_t buffers)
{
    keepWindowAlpha(false);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(buffers);
    keepWindowAlpha(!offscreenActive);
}

void OpenGLDrawer::requestAttributes(bool fullScreen, std::int32_t antialiasSamples, bool tell)
{
    const SDL_VideoInfo* info = SDL_GetVideoInfo();
    if (info != nullptr && info->vfmt != nullptr && info->vfmt->BitsPerPixel == 16) {
        if (tell) std::cout << "OpenGLDrawer: Display is 16bit." << std::endl;
        requestAttribute(SDL_GL_RED_SIZE, 5, "OpenGLDrawer: Could not set red pixel size to 5...",
                         tell);
        requestAttribute(SDL_GL_GREEN_SIZE, 5,
                         "OpenGLDrawer: Could not set green pixel size to 5...", tell);
        requestAttribute(SDL_GL_BLUE_SIZE, 5, "OpenGLDrawer: Could not set blue pixel size to 5...",
                         tell);
    } else {
        if (tell) std::cout << "OpenGLDrawer: Display is 32bit." << std::endl;
        requestAttribute(SDL_GL_RED_SIZE, 8, "OpenGLDrawer: Could not set red pixel size to 8...",
                         tell);
        requestAttribute(SDL_GL_GREEN_SIZE, 8,
                         "OpenGLDrawer: Could not set green pixel size to 8...", tell);
        requestAttribute(SDL_GL_BLUE_SIZE, 8, "OpenGLDrawer: Could not set blue pixel size to 8...",
                         tell);
        requestAttribute(SDL_GL_ALPHA_SIZE, 8,
                         "OpenGLDrawer: Could not set alpha pixel size to 8...", tell);
    }
    requestAttribute(SDL_GL_DEPTH_SIZE, 16, "OpenGLDrawer: Could not set depth size to 16...",
                     tell);
    requestAttribute(SDL_GL_DOUBLEBUFFER, 1, "OpenGLDrawer: Could not set double buffering...",
                     tell);
    requestAttribute(SDL_GL_SWAP_CONTROL, 1, "OpenGLDrawer: Could not set vertical sync...", tell);
    if (antialiasSamples > 0) {
        requestAttribute(SDL_GL_MULTISAMPLEBUFFERS, 1,
                         "OpenGLDrawer: Could not set multi sample buffers...", tell);
        requestAttribute(SDL_GL_MULTISAMPLESAMPLES, antialiasSamples,
                         "OpenGLDrawer: Could not set multi sample samples...", tell);
    }
    // Left alone when the start set it already: by now other threads may be
    // reading the environment.
    if (!fullScreen && environmentValue("SDL_VIDEO_CENTERED") != "1")
        setEnvironment("SDL_VIDEO_CENTERED", "1");
}

bool OpenGLDrawer::setVideoMode(std::uint16_t width, std::uint16_t height, bool fullScreen,
                                std::int32_t antialiasSamples)
{
    const Uint32 flags = fullScreen ? SDL_OPENGL | SDL_FULLSCREEN : SDL_OPENGL;
    // A refused mode is tried again with less multisampling before giving up.
    std::int32_t samples = antialiasSamples;
    while (SDL_SetVideoMode(width, height, 0, flags) == nullptr) {
        samples = AntialiasFallback::next(samples);
        if (samples < 0) return false;
        std::cout << AntialiasFallback::message(samples) << std::endl;
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
    }
    samplesInUse = samples;
    return true;
}

void OpenGLDrawer::resizeWindow(std::uint16_t width, std::uint16_t height)
{
    resolveFrame();
    windowW = width;
    windowH = height;
    if (!contextReady) return;
    forgetStill();
    fillGlyphPlaceholders();
    fitWindow();
}

// What openWindow and resizeWindow both do for a window size.
void OpenGLDrawer::fitWindow()
{
    fitLetterbox();
    buildOffscreenBuffer();
    setStartingState();
    ensureLineBrush();
}

void OpenGLDrawer::fitLetterbox()
{
    letterbox = Letterbox::fit(logicalW, logicalH, windowW, windowH);
    glViewport(GLint(letterbox.x), GLint(letterbox.y), GLsizei(letterbox.width),
               GLsizei(letterbox.height));
}

void OpenGLDrawer::setStartingState()
{
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluOrtho2D(0, logicalW, logicalH, 0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();

    glShadeModel(GL_SMOOTH);
    glClearDepth(1.0);
    glDisable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
    glEnable(GL_TEXTURE_2D);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_BLEND);
    keepWindowAlpha(!offscreenActive);
    // The blend equation is left as it was: after subtractive blending the
    // state is none of the modes, and no shortcut relies on it.
    blendMode = blendMode == Subtractive ? -1 : Alpha;
}

void OpenGLDrawer::ensureLineBrush()
{
    if (lineBrush == 0)
        lineBrush = createTexture(LineBrush::pixels(), LineBrush::side, LineBrush::side);
}

void OpenGLDrawer::beginFrame()
{
    resolveFrame(); // a frame left unended is drawn, as it would have been
    glLoadIdentity();
    translated = false;
    // Nothing ever tests depth in the window, and a still over the whole
    // window replaces every pixel: with shortcuts the frame clears only the
    // colour, and only once it draws something else first.
    if (shortcuts)
        clearPending = true;
    else
        clearWindow(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void OpenGLDrawer::clearIfPending()
{
    if (!clearPending || offscreenActive) return;
    clearPending = false;
    clearWindow(GL_COLOR_BUFFER_BIT);
}

void OpenGLDrawer::endFrame()
{
    resolveFrame();
    clearIfPending();
    SDL_GL_SwapBuffers();
    secondaryTexture = 0;
}

unsigned char* OpenGLDrawer::captureScreen()
{
    const std::size_t size = std::size_t(windowW) * windowH * 3;
    auto* pixels = new unsigned char[size];
    resolveFrame();
    clearIfPending();
    SDL_GL_SwapBuffers();
    std::memset(pixels, 0, size);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, windowW, windowH, GL_RGB, GL_UNSIGNED_BYTE, pixels);
    return pixels;
}

void OpenGLDrawer::setViewport(std::int16_t x, std::int16_t y, std::int16_t width,
                               std::int16_t height)
{
    resolveFrame();
    const std::int16_t h = toShort(float(height) / float(logicalH) * letterbox.height);
    const std::int16_t w = toShort(float(width) / float(logicalW) * letterbox.width);
    const std::int16_t left =
        toShort(float(toShort(float(x) / float(logicalW) * letterbox.width)) + letterbox.x);
    const std::int16_t bottom =
        toShort(letterbox.height -
                float(toShort(float(y) / float(logicalH) * letterbox.height) + h) + letterbox.y);
    glViewport(left, bottom, w, h);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluOrtho2D(0, width, height, 0);
    glMatrixMode(GL_MODELVIEW);
    subViewport = true;
}

void OpenGLDrawer::resetViewport()
{
    resolveFrame();
    glViewport(GLint(letterbox.x), GLint(letterbox.y), GLsizei(letterbox.width),
               GLsizei(letterbox.height));
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluOrtho2D(0, logicalW, logicalH, 0);
    glMatrixMode(GL_MODELVIEW);
    subViewport = false;
}

void OpenGLDrawer::setShortcuts(bool on)
{
    resolveFrame();
    shortcuts = on;
}

std::int32_t OpenGLDrawer::viewportWidth()
{
    return std::int32_t(letterbox.width);
}
std::int32_t OpenGLDrawer::viewportHeight()
{
    return std::int32_t(letterbox.height);
}
std::int32_t OpenGLDrawer::viewportX()
{
    return std::int32_t(letterbox.x);
}
std::int32_t OpenGLDrawer::viewportY()
{
    return std::int32_t(letterbox.y);
}
