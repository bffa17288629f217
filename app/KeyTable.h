#pragma once

#include "app/PlayerControls.h"

#include <vector>

// Every key and pad input the game answers, in one place: what it does, and
// the name the help text, the README and the pause screen give it. A row
// either hands the states an action or is a key of the game as a whole,
// which never reaches a state.
class KeyTable {
  public:
    enum class Source {
        key,          // a key's code (KeyCode), or a key's position (InputCodes)
        keySymbol,    // a key by the window layer's symbol: the game-wide keys
        padButton,    // a button number, on every opened pad
        padDirection, // a direction of the first two axes and the first hat
    };
    using Control = void (PlayerControls::*)();

    struct Row {
        Source source;
        int input;
        // What the states hear; empty for a game-wide key.
        const char* action;
        // What the game does for a game-wide key.
        Control control;
        // Alt held with the key (Alt+Enter).
        bool withAlt;
        // A pad button that means its action only while the screen is paused.
        bool onlyWhilePaused;
        const char* shown;
    };

    // Where common pads have them; the first two are the pad's face
    // buttons 1 and 2.
    static constexpr int firstButton = 0;
    static constexpr int secondButton = 1;
    static constexpr int startButton = 7;
    static constexpr int backButton = 6;

    static const std::vector<Row>& rows();
    // The game-wide key a press is (with `alt` when an Alt key is held), or
    // nothing.
    static const Row* gameWide(int keySymbol, bool alt);
};
