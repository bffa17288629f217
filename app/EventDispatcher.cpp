/*
 * Sorts window-layer events by kind and passes them to the current state, with `held` recording
 * which keys and joystick buttons the state believes are down. A key first goes past the game-wide
 * controls, and an Alt press waits there until the next key or its own release shows what it was
 * for. Stick and hat directions are tracked apart, in `directions`. When events may have been
 * missed, `held` is compared with the display server's keys, and on loss of focus all that is held
 * is released.
 */
#include "app/EventDispatcher.h"

#include "app/InputCodes.h"
#include "app/KeyTable.h"

#include <algorithm>
#include <cmath>

// All three are kept as references and must outlive the dispatcher; the quit flag belongs to the
// caller, who reads it after dispatching.
EventDispatcher::EventDispatcher(const InputBindings& bindings, const StateHolder& states,
                                 bool& quitRequested)
    : bindings(bindings), states(states), quitRequested(quitRequested)
{
}

float EventDispatcher::axisValue(Sint16 raw)
{
    // The factor is 1/32768: -32768 becomes -1 and 16384 becomes 0.5.
    return static_cast<float>(raw) * 3.0517578125e-05f;
}

void EventDispatcher::dispatch(const SDL_Event& event)
{
    switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        keyEvent(event.key);
        break;
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        mouseEvent(event);
        break;
    case SDL_JOYAXISMOTION:
    case SDL_JOYHATMOTION:
    case SDL_JOYBUTTONDOWN:
    case SDL_JOYBUTTONUP:
        joystickEvent(event);
        break;
    case SDL_ACTIVEEVENT:
        focusEvent(event.active);
        break;
    case SDL_VIDEOEXPOSE:
        if (onShown) onShown();
        break;
    case SDL_QUIT:
        quitRequested = true;
        break;
    default:
        break;
    }
}

void EventDispatcher::keyEvent(const SDL_KeyboardEvent& event)
{
    // Done before the event itself, so that releases missed earlier reach the state ahead of the
    // new key. The check clears the flag, so later keys do not repeat it.
    if (keysInDoubt) checkHeldKeys();
    if (event.type == SDL_KEYDOWN)
        keyPressed(event.keysym);
    else
        keyReleased(event.keysym);
}

void EventDispatcher::mouseEvent(const SDL_Event& event)
{
    GameState* state = states.current();
    if (!state) return;
    if (event.type == SDL_MOUSEMOTION) {
        state->mouseMoved(mouse.x(event.motion.x), mouse.y(event.motion.y));
        return;
    }
    // SDL reports a turn of the wheel as a button press, which is why the wheel is told apart by
    // button number.
    const int button = event.button.button;
    if (event.type == SDL_MOUSEBUTTONUP) {
        state->mouseButtonReleased(button, mouse.x(event.button.x), mouse.y(event.button.y));
    } else if (button == SDL_BUTTON_WHEELUP) {
        state->mouseWheel(false);
    } else if (button == SDL_BUTTON_WHEELDOWN) {
        state->mouseWheel(true);
    } else {
        state->mouseButtonPressed(button, mouse.x(event.button.x), mouse.y(event.button.y));
    }
}

void EventDispatcher::joystickEvent(const SDL_Event& event)
{
    if (event.type == SDL_JOYAXISMOTION)
        joystickAxis(event.jaxis.which, event.jaxis.axis, axisValue(event.jaxis.value));
    else if (event.type == SDL_JOYHATMOTION)
        joystickHat(event.jhat.which, event.jhat.hat, event.jhat.value);
    else if (event.type == SDL_JOYBUTTONDOWN)
        joystickButtonPressed(event.jbutton.which, event.jbutton.button);
    else
        joystickButtonReleased(event.jbutton.which, event.jbutton.button);
}

void EventDispatcher::focusEvent(const SDL_ActiveEvent& event)
{
    // Active events also tell of the mouse entering or leaving and of the window being minimised;
    // those change nothing about the keyboard.
    if ((event.state & SDL_APPINPUTFOCUS) == 0) return;
    if (event.gain == 0) {
        focusLost();
        return;
    }
    checkHeldKeys();
    if (onShown) onShown();
}

const KeyTable::Row* EventDispatcher::controlKey(const SDL_keysym& key)
{
    if (!controls) return nullptr;
    // An Alt held back or already used for a switch still counts as down, even if this event's
    // modifiers do not show it.
    const bool alt = (key.mod & KMOD_ALT) != 0 || altPending || altUsed;
    const KeyTable::Row* row = KeyTable::gameWide(key.sym, alt);
    if (row) (controls->*row->control)();
    return row;
}

void EventDispatcher::keyPressed(const SDL_keysym& key)
{
    const bool isAlt = key.sym == SDLK_LALT || key.sym == SDLK_RALT;
    // Held back only when there are controls to serve. A second Alt pressed while the first waits
    // goes on below, where both reach the state in order.
    if (isAlt && controls && !altPending && !altUsed) {
        altPending = true;
        altKey = key;
        return;
    }
    if (const KeyTable::Row* row = controlKey(key)) {
        // The waiting Alt is used up only by a row that needs it; another game-wide key leaves it
        // waiting.
        if (row->withAlt && altPending) {
            altPending = false;
            altUsed = true;
        }
        return;
    }
    // The Alt was no part of a switch, so its press is made up for first: for Alt then A the state
    // hears Alt, then A.
    if (altPending) {
        altPending = false;
        pressKey(altKey);
    }
    pressKey(key);
}

void EventDispatcher::keyReleased(const SDL_keysym& key)
{
    const bool isAlt = key.sym == SDLK_LALT || key.sym == SDLK_RALT;
    if (isAlt && altUsed) {
        altUsed = false;
        return;
    }
    // Alt was tapped alone. Its late press goes out just before the release, so the state gets a
    // complete pair.
    if (isAlt && altPending) {
        altPending = false;
        pressKey(altKey);
    }
    releaseKey(key);
}

// The action is stored with its source, so that a later forced release uses the name the press was
// told under. It is recorded before the call, as the state may switch itself away in it.
void EventDispatcher::press(GameState& state, int source, const std::string& action)
{
    held[source] = action;
    state.actionPressed(action);
}

void EventDispatcher::release(GameState& state, int source, const std::string& action)
{
    held.erase(source);
    state.actionReleased(action);
}

void EventDispatcher::pressKey(const SDL_keysym& key)
{
    if (GameState* state = states.current()) {
        press(*state, key.sym, bindings.keyAction(key.sym, key.scancode));
    }
}

void EventDispatcher::releaseKey(const SDL_keysym& key)
{
    if (GameState* state = states.current()) {
        release(*state, key.sym, bindings.keyAction(key.sym, key.scancode));
    }
}

void EventDispatcher::focusLost()
{
    GameState* state = states.current();
    if (!state) return;
    // Taken out of `held` before any call, so that nothing the state does can disturb the loop,
    // and keys left over after a switch are not told to the new state.
    const std::map<int, std::string> releasing = std::move(held);
    held.clear();
    for (const auto& [source, action] : releasing) {
        state->actionReleased(action);
        if (states.current() != state) return; // it switched itself away
    }
    // Directions are not in `held`, so they need a loop of their own.
    for (const auto& [joystick, direction] : directions.releaseAll()) {
        state->actionReleased(bindings.action(InputCodes::joystickBase(joystick) + direction));
        if (states.current() != state) return;
    }
    // An Alt held back (Alt+Tab, say) never reached the state.
    altPending = false;
    altUsed = false;
    state->focusLost();
}

void EventDispatcher::windowMadeAgain()
{
    checkHeldKeys();
    // Set after the check, which clears it; the other way round the second check would be lost.
    keysInDoubt = true;
}

void EventDispatcher::checkHeldKeys()
{
    keysInDoubt = false;
    // Without an answer from the server, `held` and the Alt flags stay as they are.
    const std::optional<std::vector<int>> down = keysDown ? keysDown() : std::nullopt;
    if (!down) return;
    const auto isDown = [&down](int key) {
        return std::find(down->begin(), down->end(), key) != down->end();
    };
    if (!isDown(SDLK_LALT) && !isDown(SDLK_RALT)) {
        // Its press never reached the state, so neither does its release.
        altPending = false;
        altUsed = false;
    }
    // Collected first, because release erases from `held` and would break a loop running over it.
    std::vector<int> released;
    // Sources from keyCount up are joystick buttons, which the server's list of keys says nothing
    // about.
    for (const auto& [source, action] : held)
        if (source < keyCount && !isDown(source)) released.push_back(source);
    GameState* state = states.current();
    for (const int key : released) {
        if (!state || states.current() != state) return; // it switched itself away
        // A copy, since release erases the entry before it passes the action on.
        const std::string action = held[key];
        release(*state, key, action);
    }
}

void EventDispatcher::joystickButtonPressed(int joystick, int button)
{
    if (GameState* state = states.current()) {
        // Adding keyCount puts buttons above every key symbol, so the two cannot collide in
        // `held`.
        const int code = InputCodes::forJoystickButton(joystick, button);
        press(*state, keyCount + code, bindings.action(code, state->isPaused()));
    }
}

void EventDispatcher::joystickButtonReleased(int joystick, int button)
{
    if (GameState* state = states.current()) {
        const int code = InputCodes::forJoystickButton(joystick, button);
        release(*state, keyCount + code, bindings.action(code, state->isPaused()));
    }
}

void EventDispatcher::joystickAxis(int joystick, int axis, float value)
{
    // The state gets the distance without its sign: -0.5 is told as 0.5, beside the direction.
    const float magnitude = std::fabs(value);
    for (const int direction : InputCodes::axisDirections(axis, value)) {
        // A state may switch itself away during the first notification.
        GameState* state = states.current();
        if (!state) return;
        const int code = InputCodes::joystickBase(joystick) + direction;
        state->joystickAxisMoved(bindings.action(code), magnitude, joystick, direction);
    }
    // The movement is told first, then the presses and releases that follow from it.
    directionsChanged(joystick, directions.axisMoved(joystick, axis, value));
}

void EventDispatcher::joystickHat(int joystick, int hat, int position)
{
    directionsChanged(joystick, directions.hatMoved(joystick, hat, position));
}

void EventDispatcher::directionsChanged(int joystick,
                                        const std::vector<JoystickDirections::Change>& changes)
{
    for (const JoystickDirections::Change& change : changes) {
        // A state may switch itself away at any call.
        GameState* state = states.current();
        if (!state) return;
        const std::string& action =
            bindings.action(InputCodes::joystickBase(joystick) + change.direction);
        // Nothing is entered in `held` here: `directions` keeps its own record, which focusLost
        // empties through releaseAll.
        if (change.pressed)
            state->actionPressed(action);
        else
            state->actionReleased(action);
    }
}
