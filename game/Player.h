#pragma once

#include <array>
#include <cstdint>

class Drawer;
class LevelMap;

// The player's one-cell body. Positions in cells (x right, y down),
// velocities in cells per step; one step for every 15 ms.
class Player {
  public:
    // Held directions in the order Up, Left, Right, Down.
    using Keys = std::array<bool, 4>;
    enum Key { Up = 0, Left = 1, Right = 2, Down = 3 };

    Player(float startX, float startY);

    void step(const Keys& keys, const LevelMap& map);
    void requestJump() { jumpRequested = true; }
    // Speed of a wall-jump rise; 0 otherwise. What the speed bar shows.
    float boostSpeed() const;
    float speed() const;
    void startWarp() { warpPhase -= 0.01f; }
    // One step on: the animation's next phase every four steps, and after
    // the win (startWarp) the spin.
    void advance();
    // The player as it is now; moves nothing.
    void draw(Drawer& drawer) const;
    // Its frame as it is now with its top-left corner at (left, top) in
    // logical units, tinted by `colour` (red, green, blue, alpha): how the
    // ghost shows a body away from the camera's point.
    void drawAt(Drawer& drawer, float left, float top, const float (&colour)[4]) const;

    // Which of the 14 animation frames draw() shows now: 0-5 running,
    // 6-9 jumping, 10-13 standing.
    int frameIndex() const;
    // For tests only: the texture drawn for each of the 14 frames (valid
    // after the first draw).
    static std::uint32_t frameTexture(int index);

    float x;
    float y;
    float vx = 0.0f;
    float vy = 0.0f;
    bool jumpRequested = false;
    bool wallJumping = false;
    bool inAir = true;
    std::int32_t runFrame = 0;
    std::int32_t jumpFrame = 0;
    std::int32_t idleFrame = 0;
    std::int32_t animationDelay = 4;
    bool facingRight = true;
    float warpPhase = 1.0f;

  private:
    // The parts of step(), in the order it runs them. The ground part gives
    // the row after its fast-landing correction, which the later parts use.
    std::int64_t stepOnGround(std::int64_t ix, std::int64_t iy, bool left, bool right,
                              const LevelMap& map);
    void stepInAir(std::int64_t ix, std::int64_t iy, const LevelMap& map);
    void steer(bool left, bool right);
    void collide(std::int64_t ix, std::int64_t iy, const LevelMap& map);
    void keepOutOfWalls(float fromX, float fromY, const LevelMap& map);
};
