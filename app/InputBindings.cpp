#include "app/InputBindings.h"

#include "app/InputCodes.h"

void InputBindings::installDefaults()
{
    bind(43, "P1Up");
    bind(44, "P1Left");
    bind(45, "P1Right");
    bind(46, "P1Down");
    bind(65, "Escape");
    bind(41, "Action");
    bind(26, "Action");
    bind(16, "Pause");
    bind(InputCodes::forKeyPosition(InputCodes::zPosition), "Action");
    bind(7, "Ghost");
}

void InputBindings::installJoystickDefaults(int joystick)
{
    const int base = InputCodes::joystickBase(joystick);
    bind(base + 0, "P1Up");
    bind(base + 1, "P1Right");
    bind(base + 2, "P1Down");
    bind(base + 3, "P1Left");
    bind(InputCodes::forJoystickButton(joystick, 0), "Action");
    bind(InputCodes::forJoystickButton(joystick, 1), "Action");
    bind(InputCodes::forJoystickButton(joystick, startButton), "Pause");
    // Only from the pause, where the screen says so: a press in play by
    // mistake must not end the run.
    bindWhilePaused(InputCodes::forJoystickButton(joystick, backButton), "Escape");
}

void InputBindings::bind(int code, const std::string& action)
{
    bindings[code] = action;
}

void InputBindings::bindWhilePaused(int code, const std::string& action)
{
    pausedBindings[code] = action;
}

const std::string& InputBindings::action(int code) const
{
    static const std::string unbound;
    const auto found = bindings.find(code);
    return found == bindings.end() ? unbound : found->second;
}

const std::string& InputBindings::action(int code, bool paused) const
{
    if (paused) {
        const auto found = pausedBindings.find(code);
        if (found != pausedBindings.end()) return found->second;
    }
    return action(code);
}

const std::string& InputBindings::keyAction(int keySymbol, int scancode) const
{
    const std::string& bySymbol = action(InputCodes::forKey(keySymbol));
    if (!bySymbol.empty()) return bySymbol;
    return action(InputCodes::forKeyPosition(scancode));
}
