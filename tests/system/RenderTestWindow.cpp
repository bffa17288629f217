/*
 * Keeps one drawer in static members and hands it out again while the size matches and it is not
 * marked changed; otherwise the video layer is restarted and a new window opened. capture() and
 * pixel() both rely on the current size, so a capture has to be read before another size is
 * requested.
 */
#include "tests/system/RenderTestWindow.h"

#include "render/GlyphPreload.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

std::unique_ptr<OpenGLDrawer> RenderTestWindow::current;
std::uint16_t RenderTestWindow::currentWidth = 0;
std::uint16_t RenderTestWindow::currentHeight = 0;
bool RenderTestWindow::changed = false;

OpenGLDrawer& RenderTestWindow::drawer(std::uint16_t width, std::uint16_t height)
{
    if (current && !changed && width == currentWidth && height == currentHeight) return *current;
    // A new size gets a fresh window layer, as a new run of the game would.
    restartWindowLayer();
    // Cleared after the restart, which sets it; the other way round, every call would open a new
    // window.
    changed = false;
    current = std::make_unique<OpenGLDrawer>(1280, 720);
    if (!current->openWindow(width, height, false, 0)) {
        std::fprintf(stderr, "No window: %s\n", SDL_GetError());
        std::abort();
    }
    currentWidth = width;
    currentHeight = height;
    GlyphPreload::run(*current);
    return *current;
}

void RenderTestWindow::restartWindowLayer()
{
    // The drawer goes first, while the video subsystem its window belongs to is still up.
    current.reset();
    changed = true;
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "SDL_Init failed: %s\n", SDL_GetError());
        std::abort();
    }
}

OpenGLDrawer& RenderTestWindow::freshDrawer(std::uint16_t width, std::uint16_t height)
{
    // Set twice: here to force a new window, and again below because drawer() clears it.
    changed = true;
    OpenGLDrawer& result = drawer(width, height);
    changed = true;
    return result;
}

std::vector<unsigned char> RenderTestWindow::capture()
{
    unsigned char* raw = current->captureScreen();
    std::vector<unsigned char> shot(raw, raw + std::size_t(currentWidth) * currentHeight * 3);
    delete[] raw;
    return shot;
}

RenderTestWindow::Rgb RenderTestWindow::pixel(const std::vector<unsigned char>& shot, int x, int y)
{
    // Rows are stored bottom first: in a window 720 high, y = 0 is row 719.
    const std::size_t row = std::size_t(currentHeight - 1 - y);
    const unsigned char* p = shot.data() + (row * currentWidth + std::size_t(x)) * 3;
    return {p[0], p[1], p[2]};
}

unsigned char* RenderTestWindow::solidImage(std::uint32_t width, std::uint32_t height,
                                            unsigned char r, unsigned char g, unsigned char b,
                                            unsigned char a)
{
    auto* pixels = new unsigned char[std::size_t(width) * height * 4];
    for (std::size_t i = 0; i < std::size_t(width) * height; ++i) {
        pixels[i * 4 + 0] = r;
        pixels[i * 4 + 1] = g;
        pixels[i * 4 + 2] = b;
        pixels[i * 4 + 3] = a;
    }
    return pixels;
}
