#pragma once

#include "app/GameState.h"
#include "game/Pause.h"

#include <string>

// A screen with the pause (the play state and the epilogue): paused, nothing
// moves or counts and the world stands exactly where its last step left it,
// under the pause's overlay. Escape ends the game, paused or not.
class PausableState : public GameState {
  public:
    explicit PausableState(StateOwner* owner) : GameState(owner) {}

    void step() override;
    void draw(Drawer& drawer, float between) final;
    void actionPressed(const std::string& action) override;
    void focusLost() final { pause.focusLost(); }
    bool isPaused() const final { return pause.active(); }

  protected:
    // Where the screen leaves: the program's end.
    virtual void leaveGame() { quit(); }
    // A step not paused.
    virtual void playStep() = 0;
    // Everything under the overlay, moving things `between` of the way from
    // their place a step before (exactly at the last step while paused).
    virtual void drawWorld(Drawer& drawer, float between) = 0;
    // A press neither Escape nor taken by the pause.
    virtual void playPressed(const std::string& action) { (void)action; }

  private:
    Pause pause;
};
