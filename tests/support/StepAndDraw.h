#pragma once

#include "app/GameState.h"

// One step of a state and the picture of exactly that step, as a pass of
// the main loop gives it when it runs one step.
inline void stepAndDraw(GameState& state, Drawer& drawer)
{
    state.step();
    state.draw(drawer, 1.0f);
}
