#pragma once

#include <functional>
#include <string>
#include <vector>

class Drawer;

// One screen of the game as the frame benchmark draws it: the real state,
// brought to a place worth measuring, one call per frame.
struct BenchScreen {
    std::string name;
    // Draws one frame's content (between beginFrame and endFrame).
    std::function<void(Drawer&)> frame;

    // The title page with its artwork, play in the yard and in the tower, the
    // warp and the epilogue. Levels come from levelDirectory.
    static std::vector<BenchScreen> all(const std::string& levelDirectory);
    // What every screen is compared with: a clear, two full-screen textured
    // and blended quads of a 256 x 256 linear-filtered texture, a swap.
    static BenchScreen reference();
    // Only the clear and the swap, for the floor under every frame.
    static BenchScreen clearOnly();
};
