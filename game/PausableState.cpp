/*
 * Passes steps and presses on to playStep and playPressed unless the pause holds them; Escape is
 * tested first, so it works while paused.
 */
#include "game/PausableState.h"

void PausableState::step()
{
    if (pause.active()) return;
    playStep();
}

void PausableState::draw(Drawer& drawer, float between)
{
    const bool paused = pause.active();
    drawWorld(drawer, paused ? 1.0f : between);
    if (paused) pause.drawOverlay(drawer);
}

void PausableState::actionPressed(const std::string& action)
{
    if (action == "Escape") {
        leaveGame();
        return;
    }
    if (pause.pressed(action)) return;
    playPressed(action);
}
