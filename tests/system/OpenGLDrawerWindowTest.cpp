#include "tests/system/RenderTestWindow.h"

#include <GL/glew.h>
#include <gtest/gtest.h>

#include <algorithm>

namespace {
using Window = RenderTestWindow;

TEST(OpenGLDrawerWindow, CaptureOfAnOddWidthWindowHasNoRowPadding)
{
    OpenGLDrawer& drawer = Window::drawer(1366, 768);
    drawer.beginFrame();
    drawer.resetViewport();
    // The letterbox of 1366 x 768 is 1365.33 wide at x 0.33; the viewport
    // (0, 0, 1365, 768) leaves the last column black.
    drawer.fillRect(1270, 0, 10, 720, 255, 0, 0, 255);
    unsigned char* raw = drawer.captureScreen();
    ASSERT_NE(raw, nullptr);
    // With rows of exactly 1366 x 3 bytes the red band ends one pixel before
    // every row's end; padded rows would shift it by a pixel per row.
    for (std::size_t row : {std::size_t(0), std::size_t(383), std::size_t(767)}) {
        const unsigned char* rowStart = raw + row * 1366 * 3;
        EXPECT_EQ(rowStart[1364 * 3], 255) << "row " << row;
        EXPECT_EQ(rowStart[1365 * 3], 0) << "row " << row;
    }
    delete[] raw;
}

TEST(OpenGLDrawerWindow, FillRectLandsWhereDrawn)
{
    OpenGLDrawer& drawer = Window::drawer();
    drawer.beginFrame();
    drawer.fillRect(100, 50, 20, 10, 0, 255, 0, 255);
    const auto shot = Window::capture();
    EXPECT_EQ(Window::pixel(shot, 100, 50).g, 255);
    EXPECT_EQ(Window::pixel(shot, 119, 59).g, 255);
    EXPECT_EQ(Window::pixel(shot, 120, 59).g, 0);
    EXPECT_EQ(Window::pixel(shot, 100, 60).g, 0);
    EXPECT_EQ(Window::pixel(shot, 99, 50).g, 0);
}
// Alpha values of the bound framebuffer's lower-left 64 x 64 pixels.
std::vector<unsigned char> alphas()
{
    std::vector<unsigned char> values(64 * 64);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, 64, 64, GL_ALPHA, GL_UNSIGNED_BYTE, values.data());
    return values;
}

// A compositor shows the window through its alpha: when the window is shown
// every pixel's alpha is 1, whatever blending left there, while the
// off-screen buffer keeps what was drawn into it, also when a frame ends
// with it bound.
TEST(OpenGLDrawerWindow, TheWindowIsShownOpaqueAndTheOffscreenBufferKeepsItsAlpha)
{
    OpenGLDrawer& drawer = Window::freshDrawer();
    GLint alphaBits = 0;
    glGetIntegerv(GL_ALPHA_BITS, &alphaBits);
    if (alphaBits == 0) GTEST_SKIP() << "the window has no alpha channel";

    drawer.beginFrame();
    drawer.beginOffscreen();
    drawer.fillRect(0, 0, 1280, 720, 255, 255, 255, 128);
    drawer.resolveFrame();
    const std::vector<unsigned char> drawn = alphas();
    ASSERT_LT(*std::min_element(drawn.begin(), drawn.end()), 255);
    drawer.endFrame();
    EXPECT_EQ(alphas(), drawn);
    drawer.endOffscreen();

    drawer.beginFrame();
    drawer.fillRect(0, 0, 1280, 720, 255, 255, 255, 128);
    delete[] drawer.captureScreen();
    const std::vector<unsigned char> shown = alphas();
    EXPECT_EQ(*std::min_element(shown.begin(), shown.end()), 255);
}
} // namespace
