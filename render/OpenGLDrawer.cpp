/*
 * Draws sprites, meshes, lines, rectangles and text through fixed-function OpenGL in an SDL
 * window, with optional shaders and an off-screen image. openWindow has to succeed first, since it
 * creates the context and then sets up the letterbox, buffers and starting state. Callers hold
 * texture handles that are looked up again at each draw, and a sprite or mesh whose handle isn't
 * found is skipped. Positions are logical pixels with y pointing down, brought to the window by
 * projection and viewport. The draw calls share OpenGL's current matrix, blend mode, shader
 * program and texture unit, so whoever changes the unit must put it back.
 */
#include "render/OpenGLDrawer.h"

#include "platform/Environment.h"
#include "render/AntialiasFallback.h"
#include "render/GlyphSlots.h"
#include "render/LineBrush.h"
#include "render/MeshBuilder.h"
#include "render/OpenGLFont.h"
#include "render/TextureWidening.h"
#include "render/TtfGuard.h"

#include <GL/glew.h>
#include <GL/glu.h>
#include <SDL.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>

namespace {
constexpr std::uint32_t placeholderSide = 16;
constexpr std::uint32_t maxRecordSide = 0xFFFF;

// SDL takes these as wishes for the next video mode, so they must be made before SDL_SetVideoMode.
// A refusal is only printed and the window is still tried.
void requestAttribute(SDL_GLattr attribute, int value, const char* failure)
{
    if (SDL_GL_SetAttribute(attribute, value) < 0) std::cout << failure << std::endl;
}

// An empty path or a file that can't be opened gives an empty source. The text is cut at its first
// zero byte, where OpenGL would stop reading anyway because loadShaderProgram passes no lengths.
std::string readShaderSource(const std::string& path)
{
    if (path.empty()) return {};
    std::ifstream file(path);
    if (!file) return {};
    std::ostringstream text;
    text << file.rdbuf();
    std::string source = text.str();
    const std::size_t zero = source.find('\0');
    if (zero != std::string::npos) source.resize(zero);
    return source;
}

// Truncates towards zero and keeps 16 bits, as the viewport arithmetic wants;
// going through 32 bits keeps out-of-range values defined.
std::int16_t toShort(float value)
{
    // The negated range test also sends NaN to 0, as casting it to an integer would be undefined.
    // Inside the range 70000.9 becomes 70000, whose low 16 bits are 4464.
    if (!(value > -2147483648.0f && value < 2147483648.0f)) return 0;
    return static_cast<std::int16_t>(static_cast<std::int32_t>(value));
}

// A new RGBA texture object with the pixels uploaded; leaves nothing bound.
GLuint uploadTexture(const unsigned char* pixels, GLsizei width, GLsizei height, GLint filter,
                     bool clampToEdge)
{
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    // The default minifying filter expects mipmaps. Only level 0 is uploaded, so without this line
    // the texture would be incomplete and would not show.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    // OpenGL repeats textures by default, and linear filtering at the border would then mix in
    // texels from the opposite side.
    if (clampToEdge) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    glBindTexture(GL_TEXTURE_2D, 0);
    return name;
}

// Emits the corners clockwise as seen on a screen with y down. It has to be called between
// glBegin(GL_QUADS) and glEnd.
void quad(float x0, float y0, float x1, float y1)
{
    glVertex2f(x0, y0);
    glVertex2f(x1, y0);
    glVertex2f(x1, y1);
    glVertex2f(x0, y1);
}
} // namespace

OpenGLDrawer::OpenGLDrawer(std::int16_t logicalWidth, std::int16_t logicalHeight)
    : logicalW(logicalWidth), logicalH(logicalHeight)
{
    TtfGuard::ensureStarted();
}

OpenGLDrawer::~OpenGLDrawer() = default;

// Returns false only when AntialiasFallback has no further step to offer. The order matters:
// attributes come before SDL_SetVideoMode, glewInit needs the context that call creates, and the
// optional GLEW function pointers tested by the drawing code are filled in by glewInit.
bool OpenGLDrawer::openWindow(std::uint16_t width, std::uint16_t height, bool fullScreen,
                              std::int32_t antialiasSamples)
{
    windowW = width;
    windowH = height;

    // Before the first video mode is set SDL reports the desktop's own pixel format, which decides
    // the channel sizes asked for. If there is no information the 32-bit branch is taken.
    const SDL_VideoInfo* info = SDL_GetVideoInfo();
    if (info != nullptr && info->vfmt != nullptr && info->vfmt->BitsPerPixel == 16) {
        std::cout << "OpenGLDrawer: Display is 16bit." << std::endl;
        requestAttribute(SDL_GL_RED_SIZE, 5, "OpenGLDrawer: Could not set red pixel size to 5...");
        requestAttribute(SDL_GL_GREEN_SIZE, 5,
                         "OpenGLDrawer: Could not set green pixel size to 5...");
        requestAttribute(SDL_GL_BLUE_SIZE, 5,
                         "OpenGLDrawer: Could not set blue pixel size to 5...");
    } else {
        std::cout << "OpenGLDrawer: Display is 32bit." << std::endl;
        requestAttribute(SDL_GL_RED_SIZE, 8, "OpenGLDrawer: Could not set red pixel size to 8...");
        requestAttribute(SDL_GL_GREEN_SIZE, 8,
                         "OpenGLDrawer: Could not set green pixel size to 8...");
        requestAttribute(SDL_GL_BLUE_SIZE, 8,
                         "OpenGLDrawer: Could not set blue pixel size to 8...");
        requestAttribute(SDL_GL_ALPHA_SIZE, 8,
                         "OpenGLDrawer: Could not set alpha pixel size to 8...");
    }
    requestAttribute(SDL_GL_DEPTH_SIZE, 16, "OpenGLDrawer: Could not set depth size to 16...");
    requestAttribute(SDL_GL_DOUBLEBUFFER, 1, "OpenGLDrawer: Could not set double buffering...");
    requestAttribute(SDL_GL_SWAP_CONTROL, 1, "OpenGLDrawer: Could not set vertical sync...");
    if (antialiasSamples > 0) {
        requestAttribute(SDL_GL_MULTISAMPLEBUFFERS, 1,
                         "OpenGLDrawer: Could not set multi sample buffers...");
        requestAttribute(SDL_GL_MULTISAMPLESAMPLES, antialiasSamples,
                         "OpenGLDrawer: Could not set multi sample samples...");
    }

    Uint32 flags = SDL_OPENGL;
    // SDL reads SDL_VIDEO_CENTERED while it creates the window, so it has to be set before the
    // loop below.
    if (fullScreen)
        flags |= SDL_FULLSCREEN;
    else
        setEnvironment("SDL_VIDEO_CENTERED", "1");

    // A refused mode is tried again with less multisampling before giving up;
    // without a video mode there is no OpenGL context to set up.
    std::int32_t samples = antialiasSamples;
    while (SDL_SetVideoMode(width, height, 0, flags) == nullptr) {
        samples = AntialiasFallback::next(samples);
        if (samples < 0) return false;
        std::cout << AntialiasFallback::message(samples) << std::endl;
        // At 0 samples the multisample buffer is switched off as well, so the last attempt asks
        // for a plain window.
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
    }
    // From here on resizeWindow may make OpenGL calls; until now it would only have stored the
    // size.
    contextReady = true;

    // Some window layers draw the window through a framebuffer object of
    // their own; going "back to the window" must return to that one.
    GLint bound = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    glGetError(); // drivers without framebuffer objects reject the query
    // When the query is rejected bound is still 0, the name of the default framebuffer.
    windowFramebuffer = bound;

    const GLenum glewError = glewInit();
    if (glewError != GLEW_OK)
        std::cout << "GLEW error: " << glewGetErrorString(glewError) << std::endl;
    else
        std::cout << "Using GLEW version: " << glewGetString(GLEW_VERSION) << std::endl;
    framebuffers = FramebufferFunctions::fromDriver();

    if (ShaderEntryPoints::driverHasShaders()) {
        std::cout << "Shader support: OpenGL shaders available." << std::endl;
        shader = ShaderEntryPoints::fromDriver();
        shadersAvailable = true;
    } else {
        std::cout << "Shader support: OpenGL shaders *NOT* available." << std::endl;
        // useShaderProgram calls through this table without looking at shadersAvailable, so the
        // table is filled in either case.
        shader = ShaderEntryPoints::standIns();
        shadersAvailable = false;
    }

    fillGlyphPlaceholders();
    glViewport(0, 0, windowW, windowH);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    // glClear isn't limited by the viewport, so this one and the one in beginFrame also blacken
    // the bars beside the letterbox.
    glClear(GL_COLOR_BUFFER_BIT);
    fitLetterbox();
    buildOffscreenBuffer();
    setStartingState();
    ensureLineBrush();
    return true;
}

// Stores the new size and, once a context exists, sets up placeholders, letterbox, off-screen
// buffer and state again. It doesn't set a video mode itself. offscreenHandle is replaced on the
// way, so a caller that kept the result of offscreenTexture has to ask for it again.
void OpenGLDrawer::resizeWindow(std::uint16_t width, std::uint16_t height)
{
    windowW = width;
    windowH = height;
    if (!contextReady) return;
    fillGlyphPlaceholders();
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

// Leaves GL_MODELVIEW as the current matrix mode. beginFrame, translate and the sprite calls
// change whichever matrix is current and count on this, so code that switches to the projection
// must switch back.
void OpenGLDrawer::setStartingState()
{
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // Bottom is the logical height and top is 0, which puts the origin in the upper left corner
    // with y growing downwards.
    gluOrtho2D(0, logicalW, logicalH, 0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();

    glShadeModel(GL_SMOOTH);
    glClearDepth(1.0);
    // Without a depth test later draws simply cover earlier ones, so the order of the calls is the
    // order of the layers.
    glDisable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
    glEnable(GL_TEXTURE_2D);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_BLEND);
}

void OpenGLDrawer::ensureLineBrush()
{
    // A handle of 0 means the brush has not been made yet, so later calls keep the texture they
    // have. createTexture takes over the pixel array and frees it.
    if (lineBrush == 0)
        lineBrush = createTexture(LineBrush::pixels(), LineBrush::side, LineBrush::side);
}

void OpenGLDrawer::bindWindowFramebuffer()
{
    if (framebuffers.available())
        framebuffers.bindFramebuffer(GL_FRAMEBUFFER, GLuint(windowFramebuffer));
}

void OpenGLDrawer::buildOffscreenBuffer()
{
    // Without framebuffer objects there is no off-screen image; the
    // off-screen calls then draw into the window.
    if (!framebuffers.available()) return;
    // The framebuffer is as large as the logical screen, not the window, so off-screen drawing
    // uses the same coordinates range at any window size.
    GLuint framebuffer = 0;
    framebuffers.genFramebuffers(1, &framebuffer);
    offscreenFramebuffer = framebuffer;
    framebuffers.bindFramebuffer(GL_FRAMEBUFFER, framebuffer);

    GLuint depth = 0;
    framebuffers.genRenderbuffers(1, &depth);
    framebuffers.bindRenderbuffer(GL_RENDERBUFFER, depth);
    framebuffers.renderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT, logicalW, logicalH);
    framebuffers.framebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                                         depth);

    GLuint colour = 0;
    glGenTextures(1, &colour);
    glBindTexture(GL_TEXTURE_2D, colour);
    // Null pixels only reserve the storage; the contents come from drawing into the framebuffer.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, logicalW, logicalH, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 nullptr);
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    framebuffers.framebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour,
                                      0);

    // Registered like any other texture, so the sprite calls can draw the off-screen image by its
    // handle. The image fills its whole texture, hence the limits of 1. The handle must not go to
    // deleteTexture while the framebuffer still draws into that texture.
    offscreenHandle =
        textures.add({colour, std::uint16_t(logicalW), std::uint16_t(logicalH), 1.0f, 1.0f});

    // The status is that of the bound framebuffer, so it has to be asked for before the window's
    // one is bound again.
    if (framebuffers.checkFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        std::cout << "Uh oh." << std::endl;
    glBindTexture(GL_TEXTURE_2D, 0);
    bindWindowFramebuffer();
}

// ---- textures ----

void OpenGLDrawer::fillGlyphPlaceholders()
{
    // Each slot gets a texture object of its own, because setGlyphTexture deletes the one it
    // replaces; a shared object would vanish from the other slots too. Until a slot is replaced
    // its character shows as a solid square in the text colour.
    std::vector<unsigned char> white(placeholderSide * placeholderSide * 4, 255);
    for (TextureRecord& glyph : glyphs) {
        // Linear whatever the smooth flag says: a white square looks the same.
        const GLuint name =
            uploadTexture(white.data(), placeholderSide, placeholderSide, GL_LINEAR, false);
        glyph = {name, placeholderSide, placeholderSide, 1.0f, 1.0f};
    }
}

// Takes over pixels, a new[] array, and returns 0 when there is no image or it is too large. The
// filter is chosen here from the current smooth flag and stays with the texture.
Drawer::TextureHandle OpenGLDrawer::createTexture(unsigned char* pixels, std::uint32_t width,
                                                  std::uint32_t height)
{
    if (pixels == nullptr) return 0;
    // The record keeps the size in 16 bits; a larger image cannot be described.
    if (width > maxRecordSide || height > maxRecordSide) {
        delete[] pixels;
        return 0;
    }
    const TextureWidening::Result wide = TextureWidening::widen(pixels, width, height);

    const GLuint name = uploadTexture(wide.pixels, GLsizei(wide.width), GLsizei(wide.height),
                                      smoothTextures ? GL_LINEAR : GL_NEAREST, true);
    delete[] wide.pixels;

    // The record keeps the size before widening, so a sprite is drawn as large as its image. maxS
    // and maxT tell the draw calls where the image ends inside the widened texture.
    return textures.add({name, std::uint16_t(width), std::uint16_t(height), wide.maxS, wide.maxT});
}

void OpenGLDrawer::deleteTexture(TextureHandle handle)
{
    const TextureRecord* record = textures.find(handle);
    if (record == nullptr) return;
    const GLuint name = record->name;
    // The record holds the name of the OpenGL object, so the object is deleted before the record
    // is removed. A handle that isn't found is ignored.
    glDeleteTextures(1, &name);
    textures.remove(handle);
}

// Counts only for textures and glyphs uploaded afterwards; those already made keep their filter.
void OpenGLDrawer::setSmoothTextures(bool smooth)
{
    smoothTextures = smooth;
}

// A handle that isn't found gives 0, and binding 0 means drawing without a texture image.
std::uint32_t OpenGLDrawer::textureName(Drawer::TextureHandle handle)
{
    const TextureRecord* record = textures.find(handle);
    return record ? record->name : 0;
}

// Takes over pixels and frees them even when the slot or the side is refused. Slots out of range
// leave the glyph table as it was.
void OpenGLDrawer::setGlyphTexture(std::uint32_t slot, unsigned char* pixels, std::uint32_t side)
{
    if (pixels == nullptr) return;
    if (slot >= glyphs.size() || side == 0 || side > maxRecordSide) {
        delete[] pixels;
        return;
    }
    const TextureWidening::GlyphResult wide = TextureWidening::widenGlyph(pixels, side);
    // One pad serves the whole glyph table: the latest non-zero one sets the letter spacing in
    // drawGlyphText for every slot.
    if (wide.pad != 0) glyphPad = wide.pad;

    const GLuint name = uploadTexture(wide.pixels, GLsizei(wide.side), GLsizei(wide.side),
                                      smoothTextures ? GL_LINEAR : GL_NEAREST, false);

    const GLuint previous = glyphs[slot].name;
    if (previous != 0) glDeleteTextures(1, &previous);
    // Unlike createTexture this keeps the widened side and limits of 1. drawGlyphText draws the
    // whole image, padding included, and makes up for the padding in its advance.
    glyphs[slot] = {name, std::uint16_t(wide.side), std::uint16_t(wide.side), 1.0f, 1.0f};
    delete[] wide.pixels;
}

// ---- meshes, shaders, fonts ----

std::uint32_t OpenGLDrawer::createMesh(float* points, std::int32_t count)
{
    // The builder copies the coordinates, so the array taken over from the caller can be freed at
    // once. The result is a plain index, so 0 is a valid mesh here, unlike texture and font
    // handles. An empty list still gets an index, and drawing it shows nothing.
    meshes.push_back(MeshBuilder::build(points, count));
    delete[] points;
    return std::uint32_t(meshes.size() - 1);
}

// Returns 0 when the driver has no shaders. That value can go straight to useShaderProgram, which
// treats it as fixed-function drawing.
std::uint32_t OpenGLDrawer::loadShaderProgram(const std::string& vertexPath,
                                              const std::string& fragmentPath)
{
    if (!shadersAvailable) return 0;
    const GLhandleARB vertexShader = shader.createShaderObject(GL_VERTEX_SHADER_ARB);
    const GLhandleARB fragmentShader = shader.createShaderObject(GL_FRAGMENT_SHADER_ARB);
    const std::string vertexSource = readShaderSource(vertexPath);
    const std::string fragmentSource = readShaderSource(fragmentPath);
    const GLcharARB* vertexText = vertexSource.c_str();
    const GLcharARB* fragmentText = fragmentSource.c_str();
    shader.shaderSource(vertexShader, 1, &vertexText, nullptr);
    shader.shaderSource(fragmentShader, 1, &fragmentText, nullptr);
    shader.compileShader(vertexShader);
    shader.compileShader(fragmentShader);

    const GLhandleARB program = shader.createProgramObject();
    shader.attachObject(program, vertexShader);
    shader.attachObject(program, fragmentShader);
    shader.linkProgram(program);

    std::cout << "OpenGLDrawer Shader InfoLog:\n"
              << "----------------------------\n"
              << vertexPath << ":\n"
              << fragmentPath << ":" << std::endl;

    // Uniform locations exist only after linking. A name the linked program doesn't use gives -1,
    // and OpenGL ignores values set at that location.
    baseLocation = shader.getUniformLocation(program, "base");
    secondLocation = shader.getUniformLocation(program, "second");
    shaderParamLocation = shader.getUniformLocation(program, "shaderParam");
    return std::uint32_t(program);
}

bool OpenGLDrawer::hasShaders()
{
    return shadersAvailable;
}

// Program 0 goes back to fixed-function drawing, and setIntUniform then does nothing. The
// parameter is set after the switch because a uniform is written to the program in use at that
// moment.
void OpenGLDrawer::useShaderProgram(std::uint32_t program, float parameter)
{
    shader.useProgramObject(GLhandleARB(program));
    currentProgram = program;
    if (program != 0) shader.uniform1f(shaderParamLocation, parameter);
}

Drawer::FontHandle OpenGLDrawer::loadFont(const std::string& fileName, float pointSize)
{
    auto font = std::make_unique<OpenGLFont>(fileName, pointSize);
    if (!font->loaded()) return 0;
    fonts.push_back(std::move(font));
    // The handle is the index plus one, so the first font gets 1 and 0 is free to mean failure.
    // drawText takes the one off again.
    return FontHandle(fonts.size());
}

// ---- frames and viewports ----

void OpenGLDrawer::beginFrame()
{
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Undoes the translate calls of the previous frame. It relies on GL_MODELVIEW being the
    // current matrix mode.
    glLoadIdentity();
}

void OpenGLDrawer::endFrame()
{
    SDL_GL_SwapBuffers();
    // A secondary texture lasts until the end of the frame at most, so it has to be set again in
    // each frame that wants it.
    secondaryTexture = 0;
}

// Returns a new[] array that the caller must delete[]. It holds the whole window, letterbox bars
// included, as three bytes per pixel with the bottom row first: a 1280 x 720 window takes 2764800
// bytes.
unsigned char* OpenGLDrawer::captureScreen()
{
    const std::size_t size = std::size_t(windowW) * windowH * 3;
    auto* pixels = new unsigned char[size];
    SDL_GL_SwapBuffers();
    std::memset(pixels, 0, size);
    // By default OpenGL pads each row to a multiple of 4 bytes. A window 1366 wide has rows of
    // 4098 bytes, which would be written as 4100 and run past the end of the array.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, windowW, windowH, GL_RGB, GL_UNSIGNED_BYTE, pixels);
    return pixels;
}

// Limits drawing to a rectangle given in logical pixels and makes its upper left corner the
// origin. With a logical screen of 1280 x 720 and a letterbox of 1920 x 1080 at (0, 60), the call
// (320, 180, 640, 360) gives w 960, h 540, left 480 and bottom 1080 - (270 + 540) + 60 = 330.
void OpenGLDrawer::setViewport(std::int16_t x, std::int16_t y, std::int16_t width,
                               std::int16_t height)
{
    const std::int16_t h = toShort(float(height) / float(logicalH) * letterbox.height);
    const std::int16_t w = toShort(float(width) / float(logicalW) * letterbox.width);
    const std::int16_t left =
        toShort(float(toShort(float(x) / float(logicalW) * letterbox.width)) + letterbox.x);
    // glViewport measures from the bottom of the window while y counts from the top, so the
    // region's lower edge is subtracted from the letterbox's height.
    const std::int16_t bottom =
        toShort(letterbox.height -
                float(toShort(float(y) / float(logicalH) * letterbox.height) + h) + letterbox.y);
    glViewport(left, bottom, w, h);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluOrtho2D(0, width, height, 0);
    glMatrixMode(GL_MODELVIEW);
}

// Restores only the viewport and the projection. Moves made with translate stay in force, as they
// live in the modelview matrix.
void OpenGLDrawer::resetViewport()
{
    glViewport(GLint(letterbox.x), GLint(letterbox.y), GLsizei(letterbox.width),
               GLsizei(letterbox.height));
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluOrtho2D(0, logicalW, logicalH, 0);
    glMatrixMode(GL_MODELVIEW);
}

// This and the next three methods give the letterbox in window pixels with fractions cut off,
// whatever setViewport has chosen. The y value counts from the bottom, as glViewport takes it.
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

// ---- off-screen ----

void OpenGLDrawer::beginOffscreen()
{
    if (!framebuffers.available() || offscreenFramebuffer == 0) return;
    framebuffers.bindFramebuffer(GL_FRAMEBUFFER, offscreenFramebuffer);
    glDrawBuffer(GL_COLOR_ATTACHMENT0);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glViewport(0, 0, logicalW, logicalH);
    // Here y = 0 is at the bottom, the reverse of the window's projection. It lands in the first
    // row of the texture, which the sprite calls show at the top with t = 0, so the image comes
    // out upright.
    gluOrtho2D(0, logicalW, 0, logicalH);
    glMatrixMode(GL_MODELVIEW);
}

// Goes back to the full letterbox, so a region chosen with setViewport before beginOffscreen has
// to be set again.
void OpenGLDrawer::endOffscreen()
{
    bindWindowFramebuffer();
    resetViewport();
}

Drawer::TextureHandle OpenGLDrawer::offscreenTexture()
{
    return offscreenHandle;
}

bool OpenGLDrawer::canSupport(std::int32_t feature)
{
    if (feature == Shaders) {
        const bool answer = ShaderEntryPoints::driverHasShaders();
        std::cout << "canSupport(Shaders) => " << (answer ? 1 : 0) << std::endl;
        return answer;
    }
    // Answered with yes whatever the driver offers: without framebuffer objects beginOffscreen
    // returns early and drawing stays in the window.
    if (feature == FrameBuffer) {
        std::cout << "canSupport(FrameBuffer) => " << 1 << std::endl;
        return true;
    }
    return false;
}

// ---- drawing ----

void OpenGLDrawer::selectTextureUnit(unsigned unit)
{
    // The pointer is null when the driver lacks multitexturing, and then unit 0 is the only one
    // there is.
    if (glActiveTextureARB != nullptr) glActiveTextureARB(GL_TEXTURE0_ARB + unit);
}

void OpenGLDrawer::setIntUniform(std::int32_t location, std::int32_t value)
{
    // Fixed-function drawing has no uniforms to set.
    if (currentProgram != 0) shader.uniform1i(location, value);
}

// Gives both texture units the same coordinates, so the secondary texture is stretched over the
// shape just as the first one is. glVertex picks up the coordinates current at that moment, so
// this call must come before it.
void OpenGLDrawer::texCoord(float s, float t)
{
    glTexCoord2f(s, t);
    if (glMultiTexCoord2fARB != nullptr) glMultiTexCoord2fARB(GL_TEXTURE1_ARB, s, t);
}

// Binds the sprite's texture to unit 0 and, if one is set and found, the secondary texture to unit
// 1. It may leave unit 1 selected, so cleanUpTextureUnits has to follow the draw. The two uniforms
// receive unit numbers, not texture names.
void OpenGLDrawer::bindWithSecondary(const TextureRecord& record)
{
    selectTextureUnit(0);
    glBindTexture(GL_TEXTURE_2D, record.name);
    setIntUniform(baseLocation, 0);
    if (secondaryTexture == 0 || glActiveTextureARB == nullptr) return;
    if (const TextureRecord* second = textures.find(secondaryTexture)) {
        selectTextureUnit(1);
        glEnable(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, second->name);
        setIntUniform(secondLocation, 1);
    }
}

void OpenGLDrawer::cleanUpTextureUnits()
{
    // Left enabled, unit 1 would go on mixing the second texture into later fixed-function draws.
    // Ending on unit 0 matters because the other draw calls bind their texture without choosing a
    // unit.
    if (glActiveTextureARB != nullptr) {
        selectTextureUnit(1);
        glBindTexture(GL_TEXTURE_2D, 0);
        glDisable(GL_TEXTURE_2D);
        selectTextureUnit(0);
    }
    glBindTexture(GL_TEXTURE_2D, 0);
}

void OpenGLDrawer::setSecondaryTexture(TextureHandle handle)
{
    // Only the handle is stored; it is looked up when drawSprite, drawSpriteRegion or drawMesh
    // runs. 0 means none.
    secondaryTexture = handle;
}

// The mode stays until the next call, across frames too, and an unknown value changes nothing. As
// an example, a source of 0.8 with alpha 0.5 over 0.3 gives 0.4 + 0.15 = 0.55 in Alpha and 0.4 +
// 0.3 = 0.7 in Additive.
void OpenGLDrawer::setBlendMode(std::int32_t mode)
{
    GLenum source = 0, destination = 0, equation = 0;
    switch (mode) {
    case Alpha:
        source = GL_SRC_ALPHA, destination = GL_ONE_MINUS_SRC_ALPHA, equation = GL_FUNC_ADD;
        break;
    case Additive:
        source = GL_SRC_ALPHA, destination = GL_ONE, equation = GL_FUNC_ADD;
        break;
    case Subtractive:
        source = GL_DST_COLOR, destination = GL_SRC_ALPHA, equation = GL_FUNC_SUBTRACT;
        break;
    default:
        return;
    }
    glBlendFunc(source, destination);
    if (glBlendEquation != nullptr)
        glBlendEquation(equation);
    else if (glBlendEquationEXT != nullptr)
        glBlendEquationEXT(equation);
}

// x, y is the upper left corner and the size is the image's own times the scale: a 64 x 32 image
// at scale 2 covers 128 x 64.
void OpenGLDrawer::drawSprite(TextureHandle handle, float x, float y, float scaleX, float scaleY,
                              float r, float g, float b, float a)
{
    const TextureRecord* record = textures.find(handle);
    if (record == nullptr) return;
    const float w = float(record->width) * scaleX;
    const float h = float(record->height) * scaleY;
    bindWithSecondary(*record);
    glColor4f(r, g, b, a);
    glBegin(GL_QUADS);
    texCoord(0.0f, 0.0f);
    glVertex2f(x, y);
    texCoord(record->maxS, 0.0f);
    glVertex2f(x + w, y);
    texCoord(record->maxS, record->maxT);
    glVertex2f(x + w, y + h);
    texCoord(0.0f, record->maxT);
    glVertex2f(x, y + h);
    glEnd();
    cleanUpTextureUnits();
}

void OpenGLDrawer::drawSpriteRotated(TextureHandle handle, float x, float y, float angle,
                                     float pivotX, float pivotY, float scaleX, float scaleY,
                                     float r, float g, float b, float a)
{
    const TextureRecord* record = textures.find(handle);
    if (record == nullptr) return;
    const float w = float(record->width);
    const float h = float(record->height);
    // The transformations reach the vertices in reverse order: pivot to the origin, rotation,
    // pivot back, scale, then the move to x, y. The pivot is therefore in unscaled image pixels:
    // with pivot (32, 32), scale 2 and position (100, 100) it stays at (164, 164) at any angle.
    // The angle is in degrees and turns clockwise, as y points down.
    glPushMatrix();
    glTranslatef(x, y, 0.0f);
    glScalef(scaleX, scaleY, 1.0f);
    glTranslatef(pivotX, pivotY, 0.0f);
    glRotatef(angle, 0.0f, 0.0f, 1.0f);
    glTranslatef(-pivotX, -pivotY, 0.0f);
    glBindTexture(GL_TEXTURE_2D, record->name);
    glColor4f(r, g, b, a);
    glBegin(GL_QUADS);
    glTexCoord2f(0.0f, 0.0f);
    glVertex2f(0.0f, 0.0f);
    glTexCoord2f(record->maxS, 0.0f);
    glVertex2f(w, 0.0f);
    glTexCoord2f(record->maxS, record->maxT);
    glVertex2f(w, h);
    glTexCoord2f(0.0f, record->maxT);
    glVertex2f(0.0f, h);
    glEnd();
    // Texels are multiplied by the current colour, so white keeps this tint from carrying over.
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    glBindTexture(GL_TEXTURE_2D, 0);
    glPopMatrix();
}

void OpenGLDrawer::drawSpriteRegion(TextureHandle handle, float x, float y, float u, float v,
                                    float widthFraction, float heightFraction, float scaleX,
                                    float scaleY, float r, float g, float b, float a)
{
    const TextureRecord* record = textures.find(handle);
    if (record == nullptr) return;
    const float w = float(record->width) * widthFraction * scaleX;
    const float h = float(record->height) * heightFraction * scaleY;
    // u, v and the two fractions are parts of the image, so they are scaled by maxS and maxT to
    // stay out of the widened area. With width 100, maxS 0.5, u 0.5 and a width fraction of 0.25,
    // s runs from 0.25 to 0.375 and the quad is 25 wide at scale 1.
    const float s0 = record->maxS * u;
    const float t0 = v * record->maxT;
    const float s1 = s0 + widthFraction * record->maxS;
    const float t1 = t0 + heightFraction * record->maxT;
    bindWithSecondary(*record);
    glColor4f(r, g, b, a);
    glBegin(GL_QUADS);
    texCoord(s0, t0);
    glVertex2f(x, y);
    texCoord(s1, t0);
    glVertex2f(x + w, y);
    texCoord(s1, t1);
    glVertex2f(x + w, y + h);
    texCoord(s0, t1);
    glVertex2f(x, y + h);
    glEnd();
    cleanUpTextureUnits();
}

void OpenGLDrawer::drawMesh(std::uint32_t mesh, TextureHandle handle, float x, float y,
                            float scaleX, float scaleY, float r, float g, float b, float a)
{
    const TextureRecord* record = textures.find(handle);
    if (record == nullptr || mesh >= meshes.size()) return;
    const MeshRecord& m = meshes[mesh];
    selectTextureUnit(0);
    glEnable(GL_TEXTURE_2D);
    bindWithSecondary(*record);
    glPushMatrix();
    glTranslatef(x, y, 0.0f);
    glScalef(scaleX, scaleY, 1.0f);
    glColor4f(r, g, b, a);
    const bool multi = glMultiTexCoord2fARB != nullptr;
    auto vertex = [&](std::size_t i, float s1, float t1) {
        glTexCoord2f(m.u[i], m.v[i]);
        if (multi) glMultiTexCoord2fARB(GL_TEXTURE1_ARB, s1, t1);
        glVertex2f(m.x[i], m.y[i]);
    };
    glBegin(GL_TRIANGLES);
    for (std::int32_t i = 1; i < m.count; ++i) {
        // The last rim vertex joins up with the first to close the shape. With four rim points
        // count is 5 and the triangles are 0-1-2, 0-2-3, 0-3-4 and 0-4-1.
        const std::int32_t next = i + 1 == m.count ? 1 : i + 1;
        // The secondary texture isn't spread over the whole mesh: each triangle shows the same
        // piece of it, with t = 1 at the centre and t = 0 along the rim.
        vertex(0, 0.5f, 1.0f);
        vertex(std::size_t(i), 0.0f, 0.0f);
        vertex(std::size_t(next), 1.0f, 0.0f);
    }
    glEnd();
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    glPopMatrix();
    cleanUpTextureUnits();
}

void OpenGLDrawer::drawLine(float x1, float y1, float x2, float y2, float r, float g, float b,
                            float a)
{
    const float dx = x2 - x1;
    const float dy = y2 - y1;
    const float length = std::sqrt(dx * dx + dy * dy);
    // A line without length has no direction to draw its band across.
    if (!(length > 0.0f)) return;
    // (ox, oy) is at right angles to the line and 4 long, so the band is 8 wide, one unit for each
    // column of the brush. A line from (0, 0) to (100, 0) gives (0, 4) and a band from y = 4 to y
    // = -4. s runs across the band and t along it, so the soft profile falls on the long edges.
    const float ox = 4.0f * -dy / length;
    const float oy = 4.0f * dx / length;
    glBindTexture(GL_TEXTURE_2D, textureName(lineBrush));
    glColor4f(r, g, b, a);
    glBegin(GL_QUADS);
    glTexCoord2f(0.0f, 0.0f);
    glVertex2f(x1 + ox, y1 + oy);
    glTexCoord2f(0.0f, 1.0f);
    glVertex2f(x2 + ox, y2 + oy);
    glTexCoord2f(1.0f, 1.0f);
    glVertex2f(x2 - ox, y2 - oy);
    glTexCoord2f(1.0f, 0.0f);
    glVertex2f(x1 - ox, y1 - oy);
    glEnd();
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    glBindTexture(GL_TEXTURE_2D, 0);
}

void OpenGLDrawer::fillRect(float x, float y, float width, float height, std::uint8_t r,
                            std::uint8_t g, std::uint8_t b, std::uint8_t a)
{
    // Texturing stays enabled, but texture 0 has no image here, so the quad takes the plain
    // colour.
    glBindTexture(GL_TEXTURE_2D, 0);
    glColor4ub(r, g, b, a);
    glBegin(GL_QUADS);
    quad(x, y, x + width, y + height);
    glEnd();
}

void OpenGLDrawer::fillGradientRect(float x, float y, float width, float height, std::uint8_t topR,
                                    std::uint8_t topG, std::uint8_t topB, std::uint8_t topA,
                                    std::uint8_t bottomR, std::uint8_t bottomG,
                                    std::uint8_t bottomB, std::uint8_t bottomA)
{
    glBindTexture(GL_TEXTURE_2D, 0);
    glBegin(GL_QUADS);
    // The colour changes between the upper and the lower pair of corners, and smooth shading
    // blends it in between: from 0 at the top to 200 at the bottom, the middle is about 100.
    glColor4ub(topR, topG, topB, topA);
    glVertex2f(x, y);
    glVertex2f(x + width, y);
    glColor4ub(bottomR, bottomG, bottomB, bottomA);
    glVertex2f(x + width, y + height);
    glVertex2f(x, y + height);
    glEnd();
}

// Moves add up until beginFrame: (10, 0) followed by (5, 0) shifts later draws by 15.
void OpenGLDrawer::translate(float dx, float dy)
{
    glTranslatef(dx, dy, 0.0f);
}

// ---- text ----

void OpenGLDrawer::drawText(const std::string& text, FontHandle font, float x, float y,
                            float lineWidth, float scale, float r, float g, float b, float a)
{
    // Handle 0 or one beyond the loaded fonts falls back to the glyph textures, 32 logical pixels
    // high at scale 1. lineWidth has no effect there.
    if (font == 0 || font > fonts.size()) {
        drawGlyphText(text, x, y, 32.0f * scale, r, g, b, a);
        return;
    }
    fonts[font - 1]->drawText(text, x, y, lineWidth, scale, r, g, b, a);
}

void OpenGLDrawer::drawGlyphText(const std::string& text, float x, float y, float glyphSize,
                                 float r, float g, float b, float a)
{
    // Slot 0 stands in for the size of all glyph images. A width of 0 is replaced by 1 to keep the
    // division below defined.
    const float imageWidth = glyphs[0].width > 0 ? float(glyphs[0].width) : 1.0f;
    // Takes the padding, scaled to the drawn size, out of the step between letters. With a glyph
    // size of 30, images 64 wide and a pad of 8 that is 3.75, cut to 3, so the pen moves 27.
    const float advance = glyphSize - std::trunc(glyphSize / imageWidth * float(glyphPad));
    float pen = x;
    for (char byte : text) {
        // char may be signed, so the cast keeps bytes above 127 from arriving as negative numbers.
        const int slot = GlyphSlots::slotOf(static_cast<unsigned char>(byte));
        if (slot != GlyphSlots::none) {
            glBindTexture(GL_TEXTURE_2D, glyphs[std::size_t(slot)].name);
            glColor4f(r, g, b, a);
            glBegin(GL_QUADS);
            glTexCoord2f(0.0f, 0.0f);
            glVertex2f(pen, y);
            glTexCoord2f(1.0f, 0.0f);
            glVertex2f(pen + glyphSize, y);
            glTexCoord2f(1.0f, 1.0f);
            glVertex2f(pen + glyphSize, y + glyphSize);
            glTexCoord2f(0.0f, 1.0f);
            glVertex2f(pen, y + glyphSize);
            glEnd();
            glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
            glBindTexture(GL_TEXTURE_2D, 0);
        }
        // A byte without a slot draws nothing but still takes up one step. The pen only moves
        // along the line, so text is not wrapped here.
        pen += advance;
    }
}
