/*
 * Runs an OpenGLDrawer in a real window and judges it by what can be seen from outside: the text
 * it prints, the viewport numbers it reports and the pixels read back. Most tests borrow the
 * shared drawer from RenderTestWindow, begin a frame, draw, capture and then probe single pixels.
 * Where printed text must match exactly, the drawer is fetched before the capture starts, because
 * opening a window prints lines of its own. The last two tests open windows themselves, so they
 * restart the window layer around their own drawers.
 */
#include "tests/support/TemporaryFolder.h"
#include "tests/system/RenderTestWindow.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {
using Window = RenderTestWindow;
namespace fs = std::filesystem;

bool isBlack(RenderTestWindow::Rgb p)
{
    return p.r == 0 && p.g == 0 && p.b == 0;
}
bool isWhite(RenderTestWindow::Rgb p)
{
    return p.r == 255 && p.g == 255 && p.b == 255;
}

TEST(OpenGLDrawerSetup, StartUpLinesComeInOrder)
{
    testing::internal::CaptureStdout();
    // The start-up lines appear only if this call opens a window, so the test needs a size that is
    // not already open unchanged; otherwise drawer() returns at once and the captured text is
    // empty.
    Window::drawer(640, 360);
    const std::string out = testing::internal::GetCapturedStdout();
    const auto display = out.find("OpenGLDrawer: Display is 32bit.\n");
    const auto glew = out.find("Using GLEW version: ");
    const auto shaders = out.find("Shader support: OpenGL shaders available.\n");
    ASSERT_NE(display, std::string::npos) << out;
    ASSERT_NE(glew, std::string::npos) << out;
    ASSERT_NE(shaders, std::string::npos) << out;
    EXPECT_LT(display, glew);
    EXPECT_LT(glew, shaders);
    EXPECT_EQ(out.find("Uh oh."), std::string::npos) << out;
}

TEST(OpenGLDrawerSetup, LetterboxLeavesBlackBarsAboveAndBelow)
{
    OpenGLDrawer& drawer = Window::drawer(1024, 768);
    // The 1280 x 720 logical picture is scaled by 1024 / 1280 = 0.8 to 1024 x 576, and the 768 -
    // 576 = 192 rows left over are split into two bars of 96.
    EXPECT_EQ(drawer.viewportX(), 0);
    EXPECT_EQ(drawer.viewportY(), 96);
    EXPECT_EQ(drawer.viewportWidth(), 1024);
    EXPECT_EQ(drawer.viewportHeight(), 576);

    drawer.beginFrame();
    // The rectangle reaches 100 units past each logical edge, so black in rows 95 and 672 shows
    // that drawing is cut off at the viewport, whose rows run from 96 to 96 + 576 - 1 = 671.
    drawer.fillRect(-100, -100, 1480, 920, 255, 255, 255, 255);
    const auto shot = Window::capture();
    for (int x : {0, 512, 1023}) {
        EXPECT_TRUE(isBlack(Window::pixel(shot, x, 0))) << x;
        EXPECT_TRUE(isBlack(Window::pixel(shot, x, 95))) << x;
        EXPECT_TRUE(isWhite(Window::pixel(shot, x, 96))) << x;
        EXPECT_TRUE(isWhite(Window::pixel(shot, x, 671))) << x;
        EXPECT_TRUE(isBlack(Window::pixel(shot, x, 672))) << x;
        EXPECT_TRUE(isBlack(Window::pixel(shot, x, 767))) << x;
    }
    // Logical (640, 360) is the middle of the window; one logical unit is 0.8 pixels.
    drawer.beginFrame();
    drawer.fillRect(640, 360, 100, 100, 255, 255, 255, 255);
    const auto centre = Window::capture();
    // 100 units are 80 pixels, so the square covers columns 512 to 591 and rows 384 to 463. The
    // probes keep off the edge pixels, where rounding could decide the colour.
    EXPECT_TRUE(isWhite(Window::pixel(centre, 513, 385)));
    EXPECT_TRUE(isWhite(Window::pixel(centre, 590, 462)));
    EXPECT_TRUE(isBlack(Window::pixel(centre, 594, 466)));
    EXPECT_TRUE(isBlack(Window::pixel(centre, 510, 382)));
}

TEST(OpenGLDrawerSetup, ResizeRefitsAndTurnsGlyphsBackIntoSquares)
{
    // The resize costs this drawer its glyph images, hence freshDrawer: the next drawer() call
    // opens a new window with the images loaded instead of handing out this one.
    OpenGLDrawer& drawer = Window::freshDrawer(1280, 720);
    drawer.resizeWindow(1280, 960);
    // The width still gives a scale of 1, so the picture stays 720 high and each bar gets (960 -
    // 720) / 2 = 120 rows.
    EXPECT_EQ(drawer.viewportY(), 120);
    EXPECT_EQ(drawer.viewportHeight(), 720);
    drawer.resizeWindow(1280, 720);
    EXPECT_EQ(drawer.viewportY(), 0);

    drawer.beginFrame();
    drawer.drawGlyphText("H", 0, 0, 32, 1, 1, 1, 1);
    const auto shot = Window::capture();
    // A glyph without its image is drawn as a filled square. One unit is one pixel again at 1280 x
    // 720, so the H has to fill exactly 32 x 32 pixels.
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            ASSERT_TRUE(isWhite(Window::pixel(shot, x, y))) << x << "," << y;
}

TEST(OpenGLDrawerSetup, WidenedGlyphImageNarrowsTheAdvance)
{
    OpenGLDrawer& drawer = Window::freshDrawer();
    // A 36 x 36 glyph becomes 64 x 64 with 28 empty columns on its right,
    // so 32-unit glyphs advance by 32 - trunc(32 / 64 x 28) = 18.
    drawer.setGlyphTexture(0, Window::solidImage(36, 36, 255, 255, 255, 255), 36);
    drawer.setGlyphTexture(1, Window::solidImage(36, 36, 255, 255, 255, 255), 36);
    // Neither this call nor the null image after it returns anything to check; what counts is that
    // A and B still draw correctly afterwards.
    drawer.setGlyphTexture(99, Window::solidImage(4, 4, 255, 255, 255, 255), 4); // no such slot
    drawer.setGlyphTexture(2, nullptr, 36);
    drawer.beginFrame();
    drawer.drawGlyphText("AB", 0, 0, 32, 1, 1, 1, 1);
    const auto shot = Window::capture();
    EXPECT_TRUE(isWhite(Window::pixel(shot, 1, 10)));
    EXPECT_TRUE(isWhite(Window::pixel(shot, 17, 10)));
    // B starts at 18 and its image is 32 x 36 / 64 = 18 units wide, so column 34 lies inside it,
    // while column 51 is past the end of its whole 32-unit square at 50.
    EXPECT_TRUE(isWhite(Window::pixel(shot, 18 + 16, 10)));
    // The widened margin right of B's image is empty (the rows' last byte is
    // white, but the rows below the image stay transparent).
    EXPECT_TRUE(isBlack(Window::pixel(shot, 18 + 10, 25)));
    EXPECT_TRUE(isBlack(Window::pixel(shot, 18 + 33, 10)));
}

TEST(OpenGLDrawerSetup, FeatureQueriesPrintTheirAnswers)
{
    OpenGLDrawer& drawer = Window::drawer();
    testing::internal::CaptureStdout();
    EXPECT_TRUE(drawer.canSupport(Drawer::Shaders));
    EXPECT_TRUE(drawer.canSupport(Drawer::FrameBuffer));
    EXPECT_FALSE(drawer.canSupport(2));
    // Three queries but two lines: the one for 2 must be answered without printing.
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "canSupport(Shaders) => 1\ncanSupport(FrameBuffer) => 1\n");
    EXPECT_TRUE(drawer.hasShaders());
    EXPECT_NE(drawer.offscreenTexture(), 0u);
}

class OpenGLDrawerShaders : public testing::Test {
  protected:
    void SetUp() override
    {
        // CR LF line ends and text after a zero byte must not upset the compiler.
        std::ofstream(folder / "tint.vert", std::ios::binary)
            << "void main() {\r\n  gl_TexCoord[0] = gl_MultiTexCoord0;\r\n"
               "  gl_Position = ftransform();\r\n}\r\n"
            << '\0' << "garbage";
        // Red comes from the parameter alone, green is forced to zero and blue passes through from
        // the texture, so one pixel shows both the parameter and the texture at work. The
        // temporary stream closes at the end of the statement, which completes the file before a
        // test loads it.
        std::ofstream(folder / "tint.frag")
            << "uniform sampler2D base;\nuniform float shaderParam;\n"
               "void main() {\n  vec4 c = texture2D(base, gl_TexCoord[0].st);\n"
               "  gl_FragColor = vec4(shaderParam, c.g * 0.0, c.b, 1.0);\n}\n";
    }
    TemporaryFolder scratch;
    // Must stay below scratch: members are initialised in declaration order, and this one asks
    // scratch for its path.
    fs::path folder = scratch.path();
};

TEST_F(OpenGLDrawerShaders, ProgramDrawsSpritesWithItsParameter)
{
    OpenGLDrawer& drawer = Window::drawer();
    const std::string vertex = (folder / "tint.vert").string();
    const std::string fragment = (folder / "tint.frag").string();
    testing::internal::CaptureStdout();
    const auto program = drawer.loadShaderProgram(vertex, fragment);
    // The whole text is compared, so no compiler message may follow either path.
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "OpenGLDrawer Shader InfoLog:\n----------------------------\n" + vertex + ":\n" +
                  fragment + ":\n");
    ASSERT_NE(program, 0u);

    const auto white = drawer.createTexture(Window::solidImage(16, 16, 255, 255, 255, 255), 16, 16);
    drawer.beginFrame();
    drawer.useShaderProgram(program, 0.5f);
    drawer.drawSprite(white, 0, 0, 1, 1, 1, 1, 1, 1);
    // Program 0 returns to drawing without a shader; otherwise the second sprite would be tinted
    // too.
    drawer.useShaderProgram(0, 0.0f);
    drawer.drawSprite(white, 20, 0, 1, 1, 1, 1, 1, 1);
    const auto shot = Window::capture();
    const auto shaded = Window::pixel(shot, 8, 8);
    // 0.5 x 255 is 127.5, which may be rounded either way, so red gets a small tolerance while the
    // other channels are exact.
    EXPECT_NEAR(shaded.r, 128, 2);
    EXPECT_EQ(shaded.g, 0);
    EXPECT_EQ(shaded.b, 255);
    EXPECT_TRUE(isWhite(Window::pixel(shot, 28, 8)));
}

TEST_F(OpenGLDrawerShaders, EmptyVertexPathStillBuildsAProgram)
{
    OpenGLDrawer& drawer = Window::drawer();
    testing::internal::CaptureStdout();
    const auto program = drawer.loadShaderProgram("", (folder / "tint.frag").string());
    // With no vertex path its log entry is a bare colon.
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "OpenGLDrawer Shader InfoLog:\n----------------------------\n:\n" +
                  (folder / "tint.frag").string() + ":\n");
    EXPECT_NE(program, 0u);
}
// A shader path that is a FIFO is refused at once with its line, as if the
// file were missing, instead of waiting for a writer.
TEST_F(OpenGLDrawerShaders, FifoSourceIsRefusedWithoutWaiting)
{
    OpenGLDrawer& drawer = Window::drawer();
    const std::string fifo = (folder / "fifo.vert").string();
    // The owner may read and write the FIFO, so the refusal has to come from its type and not from
    // its permissions.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    testing::internal::CaptureStdout();
    const auto program = drawer.loadShaderProgram(fifo, (folder / "tint.frag").string());
    const std::string out = testing::internal::GetCapturedStdout();
    // rfind from position 0 matches at the very start or not at all, so this is a prefix test that
    // lets the info log follow.
    EXPECT_EQ(out.rfind("OpenGLDrawer: Not reading shader " + fifo +
                            ": it is a FIFO, not a regular file\n",
                        0),
              0u)
        << out;
    // The fragment shader alone is still enough for a program.
    EXPECT_NE(program, 0u);
}
} // namespace

namespace {
TEST(OpenGLDrawerSetup, FailedVideoModeReturnsFalseBeforeAnyOpenGLCall)
{
    // Closes the shared window before this test opens its own, and marks it changed so that later
    // tests get a new one.
    RenderTestWindow::restartWindowLayer();
    OpenGLDrawer drawer(1280, 720);
    testing::internal::CaptureStdout();
    // Larger than the 1920 x 1080 test screen: classic SDL has no full-screen
    // mode for it (the compatibility layer scales any size instead).
    const bool opened = drawer.openWindow(8000, 6000, true, 0);
    const std::string out = testing::internal::GetCapturedStdout();
    if (opened) {
        // Has to come before GTEST_SKIP, which returns from the test and would leave the
        // full-screen window's video layer running for the next one.
        RenderTestWindow::restartWindowLayer();
        GTEST_SKIP() << "this window layer accepts a full-screen mode of any size";
    }
    EXPECT_EQ(out.find("Using GLEW version"), std::string::npos) << out;
    EXPECT_EQ(out.find("GLEW error"), std::string::npos) << out;
    RenderTestWindow::restartWindowLayer();
}

TEST(OpenGLDrawerSetup, AntialiasingRequestsMultisampling)
{
    // Without samples first: a window layer may keep an earlier request.
    RenderTestWindow::restartWindowLayer();
    {
        // The inner scope destroys this drawer before the next restart shuts down the video
        // subsystem under it.
        OpenGLDrawer drawer(1280, 720);
        ASSERT_TRUE(drawer.openWindow(640, 360, false, 0));
        // Starts at a value the check rejects, so a query that writes nothing cannot pass; the
        // second block starts at 0 for the same reason.
        int buffers = -1;
        SDL_GL_GetAttribute(SDL_GL_MULTISAMPLEBUFFERS, &buffers);
        EXPECT_EQ(buffers, 0);
    }
    RenderTestWindow::restartWindowLayer();
    {
        OpenGLDrawer drawer(1280, 720);
        ASSERT_TRUE(drawer.openWindow(640, 360, false, 4));
        int buffers = 0, samples = 0;
        SDL_GL_GetAttribute(SDL_GL_MULTISAMPLEBUFFERS, &buffers);
        SDL_GL_GetAttribute(SDL_GL_MULTISAMPLESAMPLES, &samples);
        EXPECT_EQ(buffers, 1);
        EXPECT_EQ(samples, 4);
    }
    RenderTestWindow::restartWindowLayer();
}
} // namespace
