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
}

void InputBindings::bind(int code, const std::string& action)
{
    bindings[code] = action;
}

const std::string& InputBindings::action(int code) const
{
    static const std::string unbound;
    const auto found = bindings.find(code);
    return found == bindings.end() ? unbound : found->second;
}
