#pragma once

#include <vector>

// The game's own numbers for keys and joystick inputs, which the bindings map
// to action names. Keys not in the table get 0.
class InputCodes {
  public:
    // Key symbol values are SDL 1.2's (SDLK_a = 97, SDLK_UP = 273, ...).
    static int forKey(int keySymbol);
    // A key by where it sits rather than what it writes: the window layer's
    // scancode (on X11 the keycode, the same on every layout) gives the
    // code minus the scancode, 0 for none. Below every key and joystick code.
    static int forKeyPosition(int scancode);
    // The key where a US keyboard has Z, left of X (a QWERTZ keyboard writes
    // Y there).
    static constexpr int zPosition = 52;

    // Joysticks 0 to 3 use bases 68, 88, 108 and 128. Joysticks 4 and above
    // continue the same way from 148, so no joystick's local codes 0..19 meet
    // another's.
    static int joystickBase(int joystick);
    // The local codes of the directions the first two axes and the first hat
    // lean to.
    static constexpr int padUp = 0;
    static constexpr int padRight = 1;
    static constexpr int padDown = 2;
    static constexpr int padLeft = 3;
    // Button b has the local code b + 4.
    static int forJoystickButton(int joystick, int button);

    // The local direction codes an axis value reports, in order; the sign
    // alone decides (no dead zone).
    static std::vector<int> axisDirections(int axis, float value);
};
