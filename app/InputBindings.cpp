#include "app/InputBindings.h"

void InputBindings::installDefaults()
{
    bind(43, "P1Up");
    bind(44, "P1Left");
    bind(45, "P1Right");
    bind(46, "P1Down");
    bind(65, "Escape");
    bind(41, "Action");
    bind(26, "Action");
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
