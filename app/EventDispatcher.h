#pragma once

#include "app/InputBindings.h"
#include "app/MouseScaler.h"
#include "app/StateHolder.h"

#include <SDL.h>

// Turns window-layer events into calls on the current game state: keys and
// joystick inputs become action names through the bindings, mouse positions
// are scaled to logical units, the quit event sets the quit flag. The state
// is looked up for every call, so after a switch the next event already
// reaches the new state.
class EventDispatcher {
  public:
    EventDispatcher(const InputBindings& bindings, const StateHolder& states, bool& quitRequested);

    void setMouseScaler(const MouseScaler& scaler) { mouse = scaler; }

    void dispatch(const SDL_Event& event);

    void keyPressed(const SDL_keysym& key);
    void keyReleased(const SDL_keysym& key);
    void joystickButtonPressed(int joystick, int button);
    void joystickButtonReleased(int joystick, int button);
    // `value` already scaled to -1 .. 1.
    void joystickAxis(int joystick, int axis, float value);

    // The signed 16-bit axis value in -1 .. 32767/32768.
    static float axisValue(Sint16 raw);

  private:
    const InputBindings& bindings;
    const StateHolder& states;
    bool& quitRequested;
    MouseScaler mouse;
};
