/*
 * Fills two maps from input code to action name out of the key table, one for ordinary play and
 * one that is asked first while paused. A lookup falls through from the paused binding to the
 * ordinary one and then to an empty name. Pad defaults are installed per joystick, since the
 * joystick number shifts the codes.
 */
#include "app/InputBindings.h"

#include "app/InputCodes.h"
#include "app/KeyTable.h"

void InputBindings::installDefaults()
{
    for (const KeyTable::Row& row : KeyTable::rows())
        if (row.source == KeyTable::Source::key) bind(row.input, row.action);
}

void InputBindings::installJoystickDefaults(int joystick)
{
    for (const KeyTable::Row& row : KeyTable::rows()) {
        if (row.source == KeyTable::Source::padDirection) {
            bind(InputCodes::joystickBase(joystick) + row.input, row.action);
        } else if (row.source == KeyTable::Source::padButton) {
            // Back (button 6) on joystick 0 gets 68 + 6 + 4 = 78 and goes into the paused map
            // alone, so in play it has no action.
            const int code = InputCodes::forJoystickButton(joystick, row.input);
            if (row.onlyWhilePaused)
                bindWhilePaused(code, row.action);
            else
                bind(code, row.action);
        }
    }
}

void InputBindings::bind(int code, const std::string& action)
{
    bindings[code] = action;
}

void InputBindings::bindWhilePaused(int code, const std::string& action)
{
    pausedBindings[code] = action;
}

const std::string& InputBindings::action(int code) const
{
    // Static, because the function returns a reference that must outlive the call.
    static const std::string unbound;
    const auto found = bindings.find(code);
    return found == bindings.end() ? unbound : found->second;
}

const std::string& InputBindings::action(int code, bool paused) const
{
    if (paused) {
        const auto found = pausedBindings.find(code);
        if (found != pausedBindings.end()) return found->second;
    }
    return action(code);
}

const std::string& InputBindings::keyAction(int keySymbol, int scancode) const
{
    // On a US keyboard Z is bound both by symbol and by position, and the symbol wins. On a QWERTZ
    // keyboard that key writes Y, which has no default binding, so its position supplies the
    // action.
    const std::string& bySymbol = action(InputCodes::forKey(keySymbol));
    if (!bySymbol.empty()) return bySymbol;
    return action(InputCodes::forKeyPosition(scancode));
}
