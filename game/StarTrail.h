#pragma once

#include <array>
#include <cstdint>

class Drawer;
class Player;

// Coloured stars left behind by the player in the air, at most one new star
// per step; each shrinks away in at most 54 steps.
class StarTrail {
  public:
    struct Star {
        float x = 0.0f;
        float y = 0.0f;
        float size = 0.0f; // scale of the 16 x 16 image; dead when not above 0
        float red = 0.0f;
        float green = 0.0f;
        float blue = 0.0f;
        float angle = 0.0f; // degrees, 0..360
        float spin = 0.0f;  // degrees per step, -1..1
    };

    void emit(const Player& player);
    // Camera (cx, cy) in cells: the living stars; moves nothing.
    void draw(Drawer& drawer, float cx, float cy) const;
    // One step on: the stars shrink and turn, and the next may be born.
    void advance();

    static float alphaForSize(float size);

    std::array<Star, 128> stars{};
    std::int32_t nextIndex = 0;
    std::int32_t cooldown = 0;
};
