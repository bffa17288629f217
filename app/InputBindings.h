#pragma once

#include <map>
#include <string>

// Input code -> action name. A code without a binding has the empty name.
class InputBindings {
  public:
    // Arrows -> "P1Up" / "P1Left" / "P1Right" / "P1Down", Escape -> "Escape",
    // Space and z -> "Action", P -> "Pause", G -> "Ghost"; the key in Z's
    // place on a US keyboard -> "Action" as well, whatever the layout writes
    // there.
    void installDefaults();
    // For one opened joystick: the first axis and the first hat run left and
    // right (and up and down), buttons 0 and 1 jump, Start (button 7, where
    // common pads have it) pauses, and Back (button 6) quits from the pause.
    void installJoystickDefaults(int joystick);

    static constexpr int startButton = 7;
    static constexpr int backButton = 6;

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
