// Full screen and back while drawing goes on: every handle the drawer gave
// out (textures, glyph images, the off-screen texture, kept stills) draws
// the same picture afterwards, whether the window layer kept the context
// (a new video mode) or the window was made again and every object with it.

#include "tests/system/RenderTestWindow.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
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

TEST(OpenGLDrawerSwitch, EveryHandleDrawsTheSamePictureAfterASwitch)
{
    struct Case {
        const char* what;
        std::uint16_t width, height;
        bool fullScreen, makeAgain;
    };
    const Case cases[] = {
        {"a larger window, new video mode", 800, 450, false, false},
        {"a larger window, made again", 800, 450, false, true},
        {"full screen, new video mode", 1920, 1080, true, false},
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

} // namespace
