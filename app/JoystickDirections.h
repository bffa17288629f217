#pragma once

#include <map>
#include <utility>
#include <vector>

// Turns a joystick's first two axes and its first hat into held directions,
// each pressed and released like a key: the states run on held directions,
// not on axis values. Directions are the joystick-local codes of the first
// two axes: 0 up, 1 right, 2 down, 3 left.
class JoystickDirections {
  public:
    // How far an axis must lean for its direction to count as held.
    static constexpr float threshold = 0.5f;

    struct Change {
        int direction;
        bool pressed;
    };

    // A new value (-1 .. 1) of an axis; axes beyond the first two hold nothing.
    std::vector<Change> axisMoved(int joystick, int axis, float value);
    // A new position of a hat (the window layer's up/right/down/left bits);
    // hats beyond the first hold nothing.
    std::vector<Change> hatMoved(int joystick, int hat, int position);
    // Everything held, and nothing held from now on.
    std::vector<std::pair<int, int>> releaseAll(); // (joystick, direction)

  private:
    // Per joystick and source (0 the axes, 1 the hat), the four directions.
    using Held = std::vector<bool>;
    std::vector<Change> update(int joystick, int source, int firstDirection, int count,
                               const bool* wanted);
    std::map<std::pair<int, int>, Held> held;
};
