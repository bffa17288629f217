// Full screen and back while drawing goes on: every handle the drawer gave
// out (textures, glyph images, the off-screen texture, kept stills) draws
// the same picture afterwards, whether the window layer kept the context
// (a new video mode) or the window was made again and every object with it.

#include "tests/support/TemporaryFolder.h"
#include "tests/system/RenderTestWindow.h"

#include <GL/glew.h>
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {
using Window = RenderTestWindow;

struct Handles {
    Drawer::TextureHandle smooth;
    Drawer::TextureHandle pixelArt;
};

void drawScene(OpenGLDrawer& drawer, const Handles& handles)
{
    drawer.beginFrame();
    drawer.drawStill(7, [](Drawer& painter) {
        painter.fillGradientRect(0, 0, 1280, 720, 20, 40, 60, 255, 200, 180, 160, 255);
    });
    drawer.beginOffscreen();
    drawer.fillRect(0, 0, 1280, 720, 0, 0, 255, 255);
    drawer.endOffscreen();
    drawer.drawSprite(drawer.offscreenTexture(), 900, 400, 0.2f, 0.2f, 1, 1, 1, 1);
    drawer.drawSprite(handles.smooth, 100, 100, 8, 8, 1, 1, 1, 1);
    drawer.drawSprite(handles.pixelArt, 400, 100, 8, 8, 1, 1, 1, 1);
    drawer.drawGlyphText("AB", 100, 500, 64, 1, 1, 1, 1);
}

// A few frames presented first: the software renderer sizes its buffers to
// a resized window only at a buffer swap.
void showFrames(OpenGLDrawer& drawer, const Handles& handles)
{
    for (int frame = 0; frame < 3; ++frame) {
        drawScene(drawer, handles);
        drawer.endFrame();
    }
    drawScene(drawer, handles);
}

std::vector<unsigned char> capture(OpenGLDrawer& drawer, int& width, int& height)
{
    const SDL_Surface* screen = SDL_GetVideoSurface();
    width = screen->w;
    height = screen->h;
    unsigned char* raw = drawer.captureScreen();
    std::vector<unsigned char> shot(raw, raw + std::size_t(width) * height * 3);
    delete[] raw;
    return shot;
}

// A switch to make: the window or full screen it goes to.
struct Case {
    const char* what;
    std::uint16_t width, height;
    bool fullScreen, makeAgain;
};

TEST(OpenGLDrawerSwitch, EveryHandleDrawsTheSamePictureAfterASwitch)
{
    const Case cases[] = {
        {"a larger window, new video mode", 800, 450, false, false},
        {"a larger window, made again", 800, 450, false, true},
        {"full screen, made again", 1920, 1080, true, true},
    };
    for (const Case& c : cases) {
        OpenGLDrawer& drawer = Window::freshDrawer(640, 360);
        unsigned char* checker = Window::solidImage(2, 2, 255, 255, 0, 255);
        checker[4] = checker[8] = 0; // two of the four texels cyan-ish
        drawer.setSmoothTextures(false);
        const Handles handles{drawer.createTexture(Window::solidImage(8, 8, 255, 0, 0, 255), 8, 8),
                              drawer.createTexture(checker, 2, 2)};
        drawer.setSmoothTextures(true);
        drawer.setGlyphTexture(0, Window::solidImage(32, 32, 0, 255, 0, 255), 32);
        drawer.setGlyphTexture(1, Window::solidImage(32, 32, 255, 0, 255, 255), 32);
        int width = 0, height = 0;
        showFrames(drawer, handles); // the still is kept from the second on
        const std::vector<unsigned char> before = capture(drawer, width, height);

        ASSERT_TRUE(drawer.switchWindow(c.width, c.height, c.fullScreen, c.makeAgain)) << c.what;
        const SDL_Surface* screen = SDL_GetVideoSurface();
        EXPECT_EQ(screen->w, c.width) << c.what;
        EXPECT_EQ(screen->h, c.height) << c.what;
        EXPECT_EQ((screen->flags & SDL_FULLSCREEN) != 0, c.fullScreen) << c.what;
        showFrames(drawer, handles);
        int bigWidth = 0, bigHeight = 0;
        const std::vector<unsigned char> big = capture(drawer, bigWidth, bigHeight);
        // The red sprite's middle, scaled with the window (rows bottom first).
        const auto at = [&](int x, int y) {
            const int px = x * bigWidth / 1280, py = bigHeight - 1 - y * bigHeight / 720;
            return &big[(std::size_t(py) * bigWidth + px) * 3];
        };
        EXPECT_EQ(at(130, 130)[0], 255) << c.what;
        EXPECT_EQ(at(130, 130)[1], 0) << c.what;
        EXPECT_EQ(at(120, 530)[1], 255) << c.what; // the glyph image of A

        ASSERT_TRUE(drawer.switchWindow(640, 360, false, c.makeAgain)) << c.what;
        showFrames(drawer, handles);
        int afterWidth = 0, afterHeight = 0;
        const std::vector<unsigned char> after = capture(drawer, afterWidth, afterHeight);
        ASSERT_EQ(afterWidth, width);
        ASSERT_EQ(afterHeight, height);
        int differing = 0, minX = 9999, minY = 9999, maxX = -1, maxY = -1;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const std::size_t i = (std::size_t(y) * width + x) * 3;
                if (after[i] != before[i] || after[i + 1] != before[i + 1] ||
                    after[i + 2] != before[i + 2]) {
                    ++differing;
                    minX = std::min(minX, x), maxX = std::max(maxX, x);
                    minY = std::min(minY, y), maxY = std::max(maxY, y);
                }
            }
        EXPECT_EQ(differing, 0) << c.what << ": the picture differs after going back, x " << minX
                                << ".." << maxX << " rows from the bottom " << minY << ".." << maxY;
    }
}

// One object of every kind the drawer lists, each drawn where a probe looks;
// what can change changes after the switch (a new colour drawn off the
// screen, new text, a new still, a new program parameter), so a kind the
// switch does not make again shows the content it held before.
using Kind = GLObjectList::Kind;

struct Rect {
    int x, y, width, height; // logical pixels
};

// Whether a name is an object of the kind's sort under the current context.
using Live = GLboolean (*)(GLuint);
GLboolean texture(GLuint name)
{
    return glIsTexture(name);
}
GLboolean renderbuffer(GLuint name)
{
    return glIsRenderbuffer(name);
}
GLboolean framebuffer(GLuint name)
{
    return glIsFramebuffer(name);
}
GLboolean program(GLuint name)
{
    return glIsProgram(name);
}

struct Probe {
    Kind kind;
    const char* what;
    Rect area;
    bool changes; // differs between the scene's two variants
    Live live;
};

// Every listed kind, where the scene draws it. A kind missing here fails the test.
const Probe probes[] = {
    {Kind::Texture, "a texture's sprite", {104, 104, 56, 56}, false, texture},
    {Kind::StackPicture, "a stack of pixel art", {400, 100, 64, 64}, false, texture},
    {Kind::Glyph, "glyph text", {100, 300, 128, 64}, true, texture},
    {Kind::FontAtlas, "TrueType text", {100, 500, 300, 60}, true, texture},
    {Kind::Still, "the still behind", {560, 20, 120, 40}, true, texture},
    {Kind::OffscreenImage, "the off-screen image", {910, 410, 230, 120}, true, texture},
    {Kind::DepthImage, "the off-screen buffer's drawing", {910, 410, 230, 120}, true, renderbuffer},
    {Kind::Framebuffer, "the off-screen buffer's drawing", {910, 410, 230, 120}, true, framebuffer},
    {Kind::ShaderProgram, "a shader program's sprite", {700, 100, 64, 64}, true, program},
};

struct Scene {
    Drawer::TextureHandle red, left, top, white;
    Drawer::FontHandle font;
    std::uint32_t program;
};

Scene makeScene(OpenGLDrawer& drawer, const std::string& shaderFolder)
{
    unsigned char* left = RenderTestWindow::solidImage(4, 4, 255, 255, 255, 255);
    unsigned char* top = RenderTestWindow::solidImage(4, 4, 255, 255, 255, 255);
    for (int texel = 0; texel < 16; ++texel) {
        if (texel % 4 >= 2) left[texel * 4 + 3] = 0;
        if (texel / 4 >= 2) top[texel * 4 + 3] = 0;
    }
    Scene scene{};
    scene.red = drawer.createTexture(RenderTestWindow::solidImage(8, 8, 255, 0, 0, 255), 8, 8);
    drawer.setSmoothTextures(false); // pixel art, which stacks
    scene.left = drawer.createTexture(left, 4, 4);
    scene.top = drawer.createTexture(top, 4, 4);
    drawer.setSmoothTextures(true);
    scene.white =
        drawer.createTexture(RenderTestWindow::solidImage(8, 8, 255, 255, 255, 255), 8, 8);
    drawer.setGlyphTexture(0, RenderTestWindow::solidImage(32, 32, 0, 255, 0, 255), 32);
    drawer.setGlyphTexture(1, RenderTestWindow::solidImage(32, 32, 255, 0, 255, 255), 32);
    scene.font = drawer.loadFont("dejavu/DejaVuSans.ttf", 40);
    std::ofstream(shaderFolder + "/tint.vert")
        << "void main() {\n  gl_TexCoord[0] = gl_MultiTexCoord0;\n"
           "  gl_Position = ftransform();\n}\n";
    std::ofstream(shaderFolder + "/tint.frag")
        << "uniform sampler2D base;\nuniform float shaderParam;\n"
           "void main() {\n  vec4 c = texture2D(base, gl_TexCoord[0].st);\n"
           "  gl_FragColor = vec4(shaderParam * c.r, 0.0, c.b, 1.0);\n}\n";
    scene.program =
        drawer.loadShaderProgram(shaderFolder + "/tint.vert", shaderFolder + "/tint.frag");
    return scene;
}

void drawVariant(OpenGLDrawer& drawer, const Scene& scene, int variant)
{
    drawer.beginFrame();
    const auto shade = std::uint8_t(variant == 0 ? 60 : 200);
    drawer.drawStill(10 + variant, [shade](Drawer& painter) {
        painter.fillGradientRect(0, 0, 1280, 720, shade, 40, 60, 255, 200, shade, 160, 255);
    });
    drawer.beginOffscreen();
    drawer.fillRect(0, 0, 1280, 720, 0, variant == 0 ? 0 : 255, 255, 255);
    drawer.endOffscreen();
    drawer.drawSprite(drawer.offscreenTexture(), 900, 400, 0.2f, 0.2f, 1, 1, 1, 1);
    drawer.drawSprite(scene.red, 100, 100, 8, 8, 1, 1, 1, 1);
    // Two images in opaque colours at one place: drawn as one picture.
    drawer.drawSpriteRotated(scene.left, 400, 100, 0, 0, 0, 16, 16, 1, 0, 0, 1);
    drawer.drawSpriteRotated(scene.top, 400, 100, 0, 0, 0, 16, 16, 0, 1, 0, 1);
    drawer.drawGlyphText(variant == 0 ? "AB" : "BA", 100, 300, 64, 1, 1, 1, 1);
    drawer.drawText(variant == 0 ? "Quiet" : "Wavy", scene.font, 100, 500, 1000, 1, 1, 1, 1, 1);
    drawer.useShaderProgram(scene.program, variant == 0 ? 0.25f : 1.0f);
    drawer.drawSprite(scene.white, 700, 100, 8, 8, 1, 1, 1, 1);
    drawer.useShaderProgram(0, 0.0f);
}

// The variant shown over a few frames (the still is kept from the second),
// and its capture.
std::vector<unsigned char> showVariant(OpenGLDrawer& drawer, const Scene& scene, int variant)
{
    for (int frame = 0; frame < 3; ++frame) {
        drawVariant(drawer, scene, variant);
        drawer.endFrame();
    }
    drawVariant(drawer, scene, variant);
    return RenderTestWindow::capture();
}

bool sameArea(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b,
              const Rect& area)
{
    const int scale = 1280 / RenderTestWindow::width();
    for (int y = area.y / scale; y < (area.y + area.height) / scale; ++y)
        for (int x = area.x / scale; x < (area.x + area.width) / scale; ++x) {
            const auto p = RenderTestWindow::pixel(a, x, y), q = RenderTestWindow::pixel(b, x, y);
            if (p.r != q.r || p.g != q.g || p.b != q.b) return false;
        }
    return true;
}

TEST(OpenGLDrawerSwitch, EveryListedKindIsMadeAgainAndShowsWhatItIsGivenAfter)
{
    const Case cases[] = {
        {"the same window, made again", 640, 360, false, true},
        {"full screen, new video mode", 1920, 1080, true, false},
        {"full screen, made again", 1920, 1080, true, true},
    };
    TemporaryFolder shaders;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OpenGLDrawer& drawer = RenderTestWindow::freshDrawer(640, 360);
        const Scene scene = makeScene(drawer, shaders.path());
        // Both variants drawn before, the first last: what is read back before
        // the switch holds the first.
        const std::vector<unsigned char> second = showVariant(drawer, scene, 1);
        const std::vector<unsigned char> first = showVariant(drawer, scene, 0);
        for (const Kind kind : GLObjectList::kinds) {
            const std::string name(GLObjectList::kindName(kind));
            EXPECT_GT(drawer.glObjects().count(kind), 0u) << "the scene makes no " << name;
            const bool probed = std::any_of(std::begin(probes), std::end(probes),
                                            [kind](const Probe& p) { return p.kind == kind; });
            EXPECT_TRUE(probed) << "the scene draws no " << name << " for a probe to check";
        }

        ASSERT_TRUE(drawer.switchWindow(c.width, c.height, c.fullScreen, c.makeAgain));
        if (c.width != 640) {
            // The still read back in the first frame, in the new size: the
            // sky of a screen shown again at once.
            showVariant(drawer, scene, 0);
            int fullWidth = 0, fullHeight = 0;
            const std::vector<unsigned char> full = capture(drawer, fullWidth, fullHeight);
            const auto still = RenderTestWindow::pixel(first, 310, 20);
            const unsigned char* shown =
                &full[(std::size_t(fullHeight - 1 - 60) * fullWidth + 930) * 3];
            EXPECT_NEAR(shown[0], still.r, 2) << "the still in full screen";
            EXPECT_NEAR(shown[2], still.b, 2) << "the still in full screen";
            ASSERT_TRUE(drawer.switchWindow(640, 360, false, c.makeAgain));
        }
        const std::vector<unsigned char> after = showVariant(drawer, scene, 1);
        // An object left out may keep a name that now belongs to another
        // object, which draws in its place where nothing else is probed.
        std::map<Live, std::set<std::uint32_t>> names;
        for (const Probe& probe : probes) {
            const std::string name(GLObjectList::kindName(probe.kind));
            for (const std::uint32_t object : drawer.glObjects().names(probe.kind)) {
                EXPECT_TRUE(probe.live(object)) << name << ": a name that is no object";
                EXPECT_TRUE(names[probe.live].insert(object).second)
                    << name << ": a name another object has too";
            }
            if (probe.changes) {
                EXPECT_FALSE(sameArea(first, second, probe.area))
                    << probe.what << " does not show the change of its " << name;
            }
            EXPECT_TRUE(sameArea(after, second, probe.area))
                << probe.what << " differs after the switch: its " << name << " was not made again";
        }
    }
}

} // namespace
