#pragma once

#include "game/CloudLayer.h"
#include "game/Ghost.h"
#include "game/LevelMap.h"
#include "game/Player.h"
#include "game/StarTrail.h"
#include "game/StepActions.h"
#include "game/TileRenderer.h"
#include "game/TimeWarp.h"
#include "render/Drawer.h"

#include <cstdint>
#include <optional>
#include <string>

// A world around the player, as the play state and the epilogue show it: the
// level map, its scenery, the player and the time warp. The camera follows
// the player, and the world is drawn back to front over a sky of its own.
class Scene {
  public:
    struct Sky {
        std::uint8_t top[4];    // red, green, blue, alpha at the top of the screen
        std::uint8_t bottom[4]; // and at the bottom
    };

    Scene(const std::string& levelPath, float startX, float startY, bool warpShrinking,
          std::uint32_t skyStill);

    // One movement step with a step of play's actions (PlayRules::move); in
    // the air the player leaves a star.
    void step(const StepActions& actions);
    // Moves the world on from the step shown last: clouds, flames, stars
    // and the player's animation; and keeps where the camera was, for the
    // drawing between steps. The first step shows the world as it starts,
    // so the first call moves nothing and answers false; but a ghost runs
    // its step in every call, so it is on the step the player's next
    // movement step reaches. The warp is the
    // caller's, which shows it from a step of its own choosing.
    bool advance();
    // The camera point in cells: the visible world's top-left is (x - 11, y - 6).
    float cameraX() const { return player.x + 1.5f; }
    float cameraY() const { return player.y - 1.5f; }
    // The camera drawn `between` (0..1) of the way from where it was at the
    // last advance() to where it is now.
    float shownCameraX(float between) const;
    float shownCameraY(float between) const;
    // Sky, background picture, clouds, tiles, stars, the ghost and the player, in that
    // order, under the camera `between` steps (Drawer's sense); moves
    // nothing. The warp is the caller's: the screens draw it at different
    // depths.
    void draw(Drawer& drawer, const Sky& sky, float between) const;

    LevelMap map;
    TileRenderer tiles;
    CloudLayer clouds;
    Player player;
    StarTrail trail;
    TimeWarp warp;
    // The best run raced, when there is one.
    std::optional<Ghost> ghost;

  private:
    std::uint32_t skyStill;
    bool shown = false;
    float lastCameraX;
    float lastCameraY;
};
