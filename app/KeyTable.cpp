/*
 * Holds the table of key and pad inputs from which the bindings are filled and in which game-wide
 * keys are looked up. Small helper functions build the rows and fill the fields a kind of row does
 * not use, so that a row carries either an action name for the states or a control to call, not
 * both.
 */
#include "app/KeyTable.h"

#include "app/InputCodes.h"
#include "app/KeyCode.h"

#include <SDL_keysym.h>

namespace {

using Row = KeyTable::Row;
using Source = KeyTable::Source;

Row key(int code, const char* action, const char* shown)
{
    return {Source::key, code, action, nullptr, false, false, shown};
}

// Takes an SDL symbol where key() takes the game's own code. Its source value makes the binding
// installers pass over the row, so the empty action is never bound.
Row wholeGame(int symbol, bool withAlt, KeyTable::Control control, const char* shown)
{
    return {Source::keySymbol, symbol, "", control, withAlt, false, shown};
}

Row pad(Source source, int input, const char* action, const char* shown)
{
    return {source, input, action, nullptr, false, false, shown};
}

// The true is onlyWhilePaused, which sends the button to the paused bindings instead of the
// ordinary ones.
Row padWhilePaused(int button, const char* action, const char* shown)
{
    return {Source::padButton, button, action, nullptr, false, true, shown};
}

} // namespace

const std::vector<KeyTable::Row>& KeyTable::rows()
{
    // Built on the first call and kept until the program ends, so the row pointers gameWide
    // returns stay valid.
    static const std::vector<Row> table = {
        key(KeyCode::up, "P1Up", "Up"),
        key(KeyCode::left, "P1Left", "Left"),
        key(KeyCode::right, "P1Right", "Right"),
        key(KeyCode::down, "P1Down", "Down"),
        key(KeyCode::escape, "Escape", "Escape"),
        key(KeyCode::space, "Action", "Space"),
        key(KeyCode::letter('z'), "Action", "Z"),
        // Whatever the layout writes there.
        key(InputCodes::forKeyPosition(InputCodes::zPosition), "Action", "the key left of X"),
        key(KeyCode::letter('p'), "Pause", "P"),
        key(KeyCode::letter('g'), "Ghost", "G"),
        wholeGame(SDLK_F11, false, &PlayerControls::toggleFullScreen, "F11"),
        wholeGame(SDLK_RETURN, true, &PlayerControls::toggleFullScreen, "Alt+Enter"),
        wholeGame(SDLK_m, false, &PlayerControls::toggleSound, "M"),
        wholeGame(SDLK_n, false, &PlayerControls::toggleMusic, "N"),
        pad(Source::padDirection, InputCodes::padUp, "P1Up", "stick or hat up"),
        pad(Source::padDirection, InputCodes::padRight, "P1Right", "stick or hat right"),
        pad(Source::padDirection, InputCodes::padDown, "P1Down", "stick or hat down"),
        pad(Source::padDirection, InputCodes::padLeft, "P1Left", "stick or hat left"),
        pad(Source::padButton, firstButton, "Action", "button 1"),
        pad(Source::padButton, secondButton, "Action", "button 2"),
        pad(Source::padButton, startButton, "Pause", "Start"),
        // Only from the pause, where the screen says so: a press in play by
        // mistake must not end the run.
        padWhilePaused(backButton, "Escape", "Back"),
    };
    return table;
}

const KeyTable::Row* KeyTable::gameWide(int keySymbol, bool alt)
{
    // Testing `control` first matters because inputs of different sources overlap as numbers: the
    // Up row's code 43 is also SDL's symbol for the plus key. Alt is required where a row asks for
    // it but ignored elsewhere, so Alt+M still toggles the sound, while Enter without Alt finds
    // nothing here.
    for (const Row& row : rows())
        if (row.control && row.input == keySymbol && (alt || !row.withAlt)) return &row;
    return nullptr;
}
