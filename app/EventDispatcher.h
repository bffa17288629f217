#pragma once

#include "app/InputBindings.h"
#include "app/JoystickDirections.h"
#include "app/KeyTable.h"
#include "app/MouseScaler.h"
#include "app/PlayerControls.h"
#include "app/StateHolder.h"

#include <SDL.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

// Turns window-layer events into calls on the current game state: keys and
// joystick inputs become action names through the bindings, mouse positions
// are scaled to logical units, the quit event sets the quit flag. The state
// is looked up for every call, so after a switch the next event already
// reaches the new state.
class EventDispatcher {
  public:
    EventDispatcher(const InputBindings& bindings, const StateHolder& states, bool& quitRequested);

    void setMouseScaler(const MouseScaler& scaler) { mouse = scaler; }
    // Where the game-wide keys go; without it they reach the states as
    // other keys do.
    void setControls(PlayerControls* handler) { controls = handler; }
    // Called when the window is drawn over or gets the focus back: the
    // display may have changed meanwhile.
    void setOnShown(std::function<void()> handler) { onShown = std::move(handler); }

    // The keys down at the display server now (key symbols), or nothing when
    // it cannot tell. Without it the keys' events alone are believed.
    using KeysDown = std::function<std::optional<std::vector<int>>()>;
    void setKeysDown(KeysDown reader) { keysDown = std::move(reader); }
    // After a switch, which may have made the window again: a key released
    // meanwhile was never heard. What is held is checked with the server now
    // and at the next key or focus gain, when the new window surely has the
    // keyboard.
    void windowMadeAgain();

    void dispatch(const SDL_Event& event);

    void keyPressed(const SDL_keysym& key);
    void keyReleased(const SDL_keysym& key);
    void joystickButtonPressed(int joystick, int button);
    void joystickButtonReleased(int joystick, int button);
    // `value` already scaled to -1 .. 1. Also presses and releases the
    // directions the first two axes lean to.
    void joystickAxis(int joystick, int axis, float value);
    // The first hat's directions are pressed and released like keys.
    void joystickHat(int joystick, int hat, int position);
    // The window lost the input focus: every key, button and direction held
    // is released at the state (which will not hear of them again), then
    // the state is told.
    void focusLost();

    // The signed 16-bit axis value in -1 .. 32767/32768.
    static float axisValue(Sint16 raw);

  private:
    // One handler per kind of event.
    void keyEvent(const SDL_KeyboardEvent& event);
    void mouseEvent(const SDL_Event& event);
    void joystickEvent(const SDL_Event& event);
    void focusEvent(const SDL_ActiveEvent& event);
    // Hands a game-wide key to the controls; its row, or nothing when it is
    // none.
    const KeyTable::Row* controlKey(const SDL_keysym& key);
    void pressKey(const SDL_keysym& key);
    void releaseKey(const SDL_keysym& key);
    void directionsChanged(int joystick, const std::vector<JoystickDirections::Change>& changes);
    void press(GameState& state, int source, const std::string& action);
    void release(GameState& state, int source, const std::string& action);
    // Releases at the state what the server no longer has down, and forgets
    // an Alt that is no longer down.
    void checkHeldKeys();

    const InputBindings& bindings;
    const StateHolder& states;
    bool& quitRequested;
    MouseScaler mouse;
    JoystickDirections directions;
    // What reached the state as pressed and was not released yet, by
    // source: a key symbol, or a joystick button's input code + keyCount.
    std::map<int, std::string> held;
    static constexpr int keyCount = SDLK_LAST;
    PlayerControls* controls = nullptr;
    // An Alt press is passed on only once it is clear that it is not the
    // start of Alt+Enter, so that the switch turns no title page; `altUsed`
    // once it served the switch, then its release is dropped as well.
    bool altPending = false;
    bool altUsed = false;
    SDL_keysym altKey{};
    std::function<void()> onShown;
    KeysDown keysDown;
    bool keysInDoubt = false;
};
