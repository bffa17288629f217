#pragma once

#include <functional>
#include <string>
#include <vector>

class Drawer;

// One screen of the game brought to a place worth looking at, the real state
// stepping and drawing it: for the frame benchmark and for comparing
// pictures. The states never leave (no quit, no hand-over).
struct GameScreen {
    std::string name;
    // One step of the state.
    std::function<void()> step;
    // Draws the last step's picture (between beginFrame and endFrame).
    std::function<void(Drawer&)> draw;

    // One step and its picture.
    void frame(Drawer& drawer) const
    {
        step();
        draw(drawer);
    }

    // "title" (the last page, with its artwork), "play-yard", "play-tower",
    // "warp" (from a winning wall jump to the hand-over, over and over),
    // "epilogue-rings" (its first 41 steps, over and over) and "epilogue"
    // (from its 302nd step, both texts shown); besides those, "epilogue-start"
    // (from its first step on, never starting again), and "play-ghost" (the
    // yard's start racing the ghost of ghostRun) and "play-ghost-hidden"
    // (the same with the ghost hidden by G).
    static const std::vector<std::string>& names();
    // A new screen of that name; levels come from levelDirectory.
    static GameScreen make(const std::string& name, const std::string& levelDirectory);
    // The replay "play-ghost" races: a recorded win of the tests.
    static std::string ghostRun(const std::string& levelDirectory);
    // What the benchmark compares every screen with: a clear, two
    // full-screen textured and blended quads of a 256 x 256 linear-filtered
    // texture, a swap.
    static GameScreen reference();
    // Only the clear and the swap, the floor under every frame.
    static GameScreen clearOnly();
};
