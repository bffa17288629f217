#pragma once

#include "game/Player.h"
#include "game/Replay.h"
#include "game/ReplayCursor.h"

#include <memory>
#include <optional>
#include <ostream>
#include <string>

class Drawer;
class LevelMap;

// The best run raced beside the player's: a body of its own replayed on the
// same map, one step of that run for every step of play, so it is where the
// best run was on the same step. It is drawn faint, with no star trail, and
// is gone once its run reaches the warp.
class Ghost {
  public:
    // Faint and a little blue.
    static constexpr float colour[4] = {0.7f, 0.85f, 1.0f, 0.45f};

    explicit Ghost(std::shared_ptr<const Replay> run);
    // The run in a replay file, when it wins on `map` exactly as its header
    // says; a missing file gives none, a damaged one none with a line on
    // `messages`.
    static std::optional<Ghost> load(const std::string& path, const LevelMap& map,
                                     std::ostream& messages);

    // One step of the run, and keeps where the body was for the drawing
    // between steps.
    void advance(const LevelMap& map);
    // The body under the camera `between` steps on (the Scene's sense),
    // unless hidden or arrived; moves nothing.
    void draw(Drawer& drawer, float cameraX, float cameraY, float between) const;
    // G: shows or hides it.
    void toggle() { shown = !shown; }

    bool isShown() const { return shown; }
    bool hasArrived() const { return arrived; }
    const Player& body() const { return ghostBody; }
    std::int64_t stepsRun() const { return cursor.stepsTaken(); }

  private:
    ReplayCursor cursor;
    Player ghostBody;
    float lastX;
    float lastY;
    bool shown = true;
    bool arrived = false;
};
