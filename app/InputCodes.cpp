#include "app/InputCodes.h"

#include <SDL_keysym.h>

int InputCodes::forKey(int keySymbol)
{
    if (keySymbol >= SDLK_a && keySymbol <= SDLK_z) return 1 + (keySymbol - SDLK_a);
    if (keySymbol >= SDLK_0 && keySymbol <= SDLK_9) return 27 + (keySymbol - SDLK_0);
    if (keySymbol >= SDLK_KP0 && keySymbol <= SDLK_KP9) return 51 + (keySymbol - SDLK_KP0);
    switch (keySymbol) {
    case SDLK_TAB:
        return 37;
    case SDLK_RSHIFT:
    case SDLK_LSHIFT:
        return 38;
    case SDLK_RCTRL:
    case SDLK_LCTRL:
        return 39;
    case SDLK_RALT:
    case SDLK_LALT:
        return 40;
    case SDLK_SPACE:
        return 41;
    case SDLK_RETURN:
        return 42;
    case SDLK_UP:
        return 43;
    case SDLK_LEFT:
        return 44;
    case SDLK_RIGHT:
        return 45;
    case SDLK_DOWN:
        return 46;
    case SDLK_HOME:
        return 47;
    case SDLK_END:
        return 48;
    case SDLK_PAGEUP:
        return 49;
    case SDLK_PAGEDOWN:
        return 50;
    case SDLK_MINUS:
        return 61;
    case SDLK_EQUALS:
        return 62;
    case SDLK_BACKSPACE:
        return 63;
    case SDLK_DELETE:
        return 64;
    case SDLK_ESCAPE:
        return 65;
    case SDLK_COMMA:
        return 66;
    case SDLK_PERIOD:
        return 67;
    default:
        return 0;
    }
}

int InputCodes::forKeyPosition(int scancode)
{
    return scancode > 0 ? -scancode : 0;
}

int InputCodes::joystickBase(int joystick)
{
    return 68 + 20 * joystick;
}

int InputCodes::forJoystickButton(int joystick, int button)
{
    return joystickBase(joystick) + button + 4;
}

std::vector<int> InputCodes::axisDirections(int axis, float value)
{
    struct Row {
        int negative, zeroFirst, zeroSecond, positive;
    };
    static const Row rows[] = {
        {3, 3, 1, 1}, // zero reports both directions of the first axis
        {0, 2, -1, 2}, {5, 5, 4, 4}, {9, 7, -1, 7}, {6, 8, -1, 8},
    };
    if (axis < 0 || axis >= 5) return {0};
    const Row& row = rows[axis];
    if (value < 0.0f) return {row.negative};
    if (value > 0.0f) return {row.positive};
    if (row.zeroSecond < 0) return {row.zeroFirst};
    return {row.zeroFirst, row.zeroSecond};
}
