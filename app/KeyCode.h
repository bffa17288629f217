#pragma once

// The game's own numbers for the keys it tells apart, which the bindings map
// to action names: letters, digits and keypad digits in runs, the rest one by
// one, the left and right Shift, Ctrl and Alt as one. Every other key is
// `none`. Key positions and joystick inputs have codes of their own
// (InputCodes).
struct KeyCode {
    static constexpr int none = 0;
    // 'a' .. 'z'.
    static constexpr int letter(char c) { return 1 + (c - 'a'); }
    // 0 .. 9, on the main block and on the keypad.
    static constexpr int digit(int d) { return 27 + d; }
    static constexpr int keypadDigit(int d) { return 51 + d; }

    static constexpr int tab = 37;
    static constexpr int shift = 38;
    static constexpr int ctrl = 39;
    static constexpr int alt = 40;
    static constexpr int space = 41;
    static constexpr int enter = 42;
    static constexpr int up = 43;
    static constexpr int left = 44;
    static constexpr int right = 45;
    static constexpr int down = 46;
    static constexpr int home = 47;
    static constexpr int end = 48;
    static constexpr int pageUp = 49;
    static constexpr int pageDown = 50;
    static constexpr int minus = 61;
    static constexpr int equals = 62;
    static constexpr int backspace = 63;
    static constexpr int deleteKey = 64;
    static constexpr int escape = 65;
    static constexpr int comma = 66;
    static constexpr int period = 67;
};
