#pragma once

#include <cstdint>

// Counts how many times each window pixel is written during one frame, with
// the stencil buffer: every fragment that reaches the framebuffer adds one.
// The window must have been opened with a stencil buffer.
class OverdrawCount {
  public:
    struct Result {
        double mean; // writes per pixel over the whole window
        int most;    // the most-written pixel
    };

    // Before the frame's drawing (after beginFrame).
    static void start();
    // After the drawing, before the swap.
    static Result finish(std::uint16_t windowWidth, std::uint16_t windowHeight);
};
