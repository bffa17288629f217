#pragma once

#include <map>
#include <string>

// Input code -> action name. A code without a binding has the empty name.
class InputBindings {
  public:
    // Arrows -> "P1Up" / "P1Left" / "P1Right" / "P1Down", Escape -> "Escape",
    // Space and z -> "Action". No joystick input is bound.
    void installDefaults();

    void bind(int code, const std::string& action);
    const std::string& action(int code) const;

    const std::map<int, std::string>& table() const { return bindings; }

  private:
    std::map<int, std::string> bindings;
};
