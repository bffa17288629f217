/*
 * Opens the joysticks through replaceable layer calls, gives each one that opens its pad bindings,
 * and keeps the handles for closing.
 */
#include "app/Joysticks.h"

Joysticks::Layer Joysticks::windowLayer()
{
    return {[] { SDL_JoystickEventState(SDL_ENABLE); }, SDL_NumJoysticks, SDL_JoystickOpen,
            SDL_JoystickClose};
}

void Joysticks::openAll(InputBindings& bindings)
{
    layer.enableEvents();
    for (int index = 0; index < layer.count(); ++index) {
        if (SDL_Joystick* joystick = layer.open(index)) {
            handles.push_back(joystick);
            // Bound by device index, not by place in `handles`, which differ once a joystick fails
            // to open.
            bindings.installJoystickDefaults(index);
        }
    }
}

void Joysticks::closeAll()
{
    for (SDL_Joystick* joystick : handles)
        layer.close(joystick);
    // Emptied so that a second call closes no handle twice.
    handles.clear();
}
