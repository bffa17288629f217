#pragma once

#include "render/gl/OpenGLDrawer.h"

#include <cstdint>
#include <memory>
#include <vector>

// One real window for the rendering tests, opened on first use and kept for
// the rest of the test binary; asking for another size opens a new one.
class RenderTestWindow {
  public:
    struct Rgb {
        int r, g, b;
    };

    // Windowed, no antialiasing, glyph images loaded. Aborts the test binary
    // when no window can be opened (no display).
    static OpenGLDrawer& drawer(std::uint16_t width = 1280, std::uint16_t height = 720);
    // A new window and drawer, for tests that leave the drawer changed; the
    // next drawer() call opens another fresh one.
    static OpenGLDrawer& freshDrawer(std::uint16_t width = 1280, std::uint16_t height = 720);

    // Closes the test window and restarts the window layer, for a test that
    // opens windows itself; the next drawer() call opens a fresh one.
    static void restartWindowLayer();

    // Presents what was drawn and reads it back: window width x height RGB,
    // bottom row first, as captureScreen gives it.
    static std::vector<unsigned char> capture();
    // A pixel of the last capture, in window pixels from the top-left corner.
    static Rgb pixel(const std::vector<unsigned char>& shot, int x, int y);
    static std::uint16_t width() { return currentWidth; }
    static std::uint16_t height() { return currentHeight; }

    // A new[] RGBA image of one colour, for createTexture.
    static unsigned char* solidImage(std::uint32_t width, std::uint32_t height, unsigned char r,
                                     unsigned char g, unsigned char b, unsigned char a);

  private:
    static std::unique_ptr<OpenGLDrawer> current;
    static std::uint16_t currentWidth;
    static std::uint16_t currentHeight;
    static bool changed;
};
