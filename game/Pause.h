#pragma once

#include "render/Drawer.h"

#include <string>

// The pause of the play state and the epilogue. "Pause" (P, a pad's Start)
// goes in and out; losing the input focus goes in too, and then any key
// comes out, so that a player coming back finds the game waiting. Escape is
// the screen's own: it ends the game, paused or not.
class Pause {
  public:
    static const char* const pausedText;
    static const char* const quitText;

    bool active() const { return paused; }
    void focusLost();
    // A press reaching the screen: true when the pause took it (the screen
    // then does nothing more with it).
    bool pressed(const std::string& action);
    // Over the frozen world: dimmed, "Paused" in the game's font and under
    // it, smaller, how a pad quits.
    void drawOverlay(Drawer& drawer) const;

  private:
    bool paused = false;
    bool anyKeyResumes = false;
};
