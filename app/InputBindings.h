#pragma once

#include <map>
#include <string>

// Input code -> action name. A code without a binding has the empty name.
class InputBindings {
  public:
    // The keys' rows of the key table (KeyTable): arrows, Escape, Space, Z
    // and the key in Z's place on a US keyboard, P, G.
    void installDefaults();
    // The pad's rows of the key table, for one opened joystick: the first
    // axis and the first hat run, two buttons jump, Start pauses, and Back
    // quits from the pause.
    void installJoystickDefaults(int joystick);

    void bind(int code, const std::string& action);
    // What a code does while the screen is paused instead of its binding.
    void bindWhilePaused(int code, const std::string& action);
    const std::string& action(int code) const;
    const std::string& action(int code, bool paused) const;
    // A key's action: its symbol's binding, or where the symbol has none, its
    // position's; so one press is never two actions.
    const std::string& keyAction(int keySymbol, int scancode) const;

    const std::map<int, std::string>& table() const { return bindings; }

  private:
    std::map<int, std::string> bindings;
    std::map<int, std::string> pausedBindings;
};
