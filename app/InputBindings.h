#pragma once

#include <map>
#include <string>

// Input code -> action name. A code without a binding has the empty name.
class InputBindings {
  public:
    // Arrows -> "P1Up" / "P1Left" / "P1Right" / "P1Down", Escape -> "Escape",
    // Space and z -> "Action", P -> "Pause", G -> "Ghost".
    void installDefaults();
    // For one opened joystick: the first axis and the first hat run left and
    // right (and up and down), buttons 0 and 1 jump, Start (button 7, where
    // common pads have it) pauses.
    void installJoystickDefaults(int joystick);

    static constexpr int startButton = 7;

    void bind(int code, const std::string& action);
    const std::string& action(int code) const;

    const std::map<int, std::string>& table() const { return bindings; }

  private:
    std::map<int, std::string> bindings;
};
