/*
 * Turns SDL key symbols, scancodes and joystick inputs into the integers the bindings use as map
 * keys: symbols become 1 to 67, positions negative numbers, joystick inputs 68 and up, and 0 means
 * no key. Symbols are looked up in the two tables, runs before single entries, while positions and
 * joystick codes are plain arithmetic. axisDirections stands apart: it gives joystick-local codes,
 * without the joystick's base.
 */
#include "app/InputCodes.h"

#include "app/KeyCode.h"

#include <SDL_keysym.h>

namespace {

// Runs of key symbols that take runs of codes, and single symbols.
struct SymbolRun {
    // Both ends belong to the run, and `code` is what `first` maps to.
    int first, last, code;
};
constexpr SymbolRun runs[] = {
    {SDLK_a, SDLK_z, KeyCode::letter('a')},
    {SDLK_0, SDLK_9, KeyCode::digit(0)},
    {SDLK_KP0, SDLK_KP9, KeyCode::keypadDigit(0)},
};
struct SymbolCode {
    int symbol, code;
};
constexpr SymbolCode symbols[] = {
    {SDLK_TAB, KeyCode::tab},           {SDLK_RSHIFT, KeyCode::shift},
    {SDLK_LSHIFT, KeyCode::shift},      {SDLK_RCTRL, KeyCode::ctrl},
    {SDLK_LCTRL, KeyCode::ctrl},        {SDLK_RALT, KeyCode::alt},
    {SDLK_LALT, KeyCode::alt},          {SDLK_SPACE, KeyCode::space},
    {SDLK_RETURN, KeyCode::enter},      {SDLK_UP, KeyCode::up},
    {SDLK_LEFT, KeyCode::left},         {SDLK_RIGHT, KeyCode::right},
    {SDLK_DOWN, KeyCode::down},         {SDLK_HOME, KeyCode::home},
    {SDLK_END, KeyCode::end},           {SDLK_PAGEUP, KeyCode::pageUp},
    {SDLK_PAGEDOWN, KeyCode::pageDown}, {SDLK_MINUS, KeyCode::minus},
    {SDLK_EQUALS, KeyCode::equals},     {SDLK_BACKSPACE, KeyCode::backspace},
    {SDLK_DELETE, KeyCode::deleteKey},  {SDLK_ESCAPE, KeyCode::escape},
    {SDLK_COMMA, KeyCode::comma},       {SDLK_PERIOD, KeyCode::period},
};

} // namespace

int InputCodes::forKey(int keySymbol)
{
    // For example SDLK_c (99) lies in the letter run and gives 1 + (99 - 97) = 3.
    for (const SymbolRun& run : runs)
        if (keySymbol >= run.first && keySymbol <= run.last)
            return run.code + (keySymbol - run.first);
    for (const SymbolCode& entry : symbols)
        if (entry.symbol == keySymbol) return entry.code;
    return KeyCode::none;
}

int InputCodes::forKeyPosition(int scancode)
{
    // The minus sign keeps positions apart from symbol codes: scancode 52 becomes -52, while
    // symbol code 52 is keypad digit 1.
    return scancode > 0 ? -scancode : 0;
}

int InputCodes::joystickBase(int joystick)
{
    // The first base follows directly on 67, the highest key code.
    return 68 + 20 * joystick;
}

int InputCodes::forJoystickButton(int joystick, int button)
{
    // Local codes 0 to 3 are the directions, so buttons start at 4: button 7 on joystick 1 is 88 +
    // 7 + 4 = 99.
    return joystickBase(joystick) + button + 4;
}

std::vector<int> InputCodes::axisDirections(int axis, float value)
{
    struct Row {
        // A zeroSecond of -1 means that a centred axis reports one code only.
        int negative, zeroFirst, zeroSecond, positive;
    };
    static const Row rows[] = {
        {3, 3, 1, 1}, // zero reports both directions of the first axis
        {0, 2, -1, 2}, {5, 5, 4, 4}, {9, 7, -1, 7}, {6, 8, -1, 8},
    };
    // The axis indexes the table directly, so it is checked against the five rows first.
    if (axis < 0 || axis >= 5) return {0};
    const Row& row = rows[axis];
    // On axis 0, -0.2 gives {3}, 0.2 gives {1} and exactly 0 gives {3, 1}.
    if (value < 0.0f) return {row.negative};
    if (value > 0.0f) return {row.positive};
    if (row.zeroSecond < 0) return {row.zeroFirst};
    return {row.zeroFirst, row.zeroSecond};
}
