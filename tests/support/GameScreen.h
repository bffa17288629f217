#pragma once

#include <functional>
#include <string>
#include <vector>

class Drawer;

// One screen of the game brought to a place worth looking at, the real state
// drawing it, one call per frame: for the frame benchmark and for comparing
// pictures. The states never leave (no quit, no hand-over).
struct GameScreen {
    std::string name;
    // Draws one frame's content (between beginFrame and endFrame).
    std::function<void(Drawer&)> frame;

    // "title" (the last page, with its artwork), "play-yard", "play-tower",
    // "warp" (from a winning wall jump to the hand-over, over and over),
    // "epilogue-rings" (its first 41 frames, over and over) and "epilogue"
    // (from its 302nd frame, both texts shown); besides those, "epilogue-start"
    // (from its first frame on, never starting again).
    static const std::vector<std::string>& names();
    // A new screen of that name; levels come from levelDirectory.
    static GameScreen make(const std::string& name, const std::string& levelDirectory);
    // What the benchmark compares every screen with: a clear, two
    // full-screen textured and blended quads of a 256 x 256 linear-filtered
    // texture, a swap.
    static GameScreen reference();
    // Only the clear and the swap, the floor under every frame.
    static GameScreen clearOnly();
};
