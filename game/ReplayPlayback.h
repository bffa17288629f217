#pragma once

#include "game/Replay.h"
#include "game/ReplayCursor.h"

#include <memory>

class Drawer;

// A replay played in the play state: every step's actions come from it
// instead of the player's keys, and the screen's corner says "Replay".
class ReplayPlayback {
  public:
    static constexpr const char* labelText = "Replay";

    explicit ReplayPlayback(std::shared_ptr<const Replay> run) : cursor(std::move(run)) {}

    // The next step's actions; false once the replay has run out.
    bool next(StepActions& actions) { return cursor.next(actions); }
    // In the bottom-left corner, clear of the speed bar above and of the
    // lines the game's keys show in the top-left one.
    void drawLabel(Drawer& drawer) const;

  private:
    ReplayCursor cursor;
};
