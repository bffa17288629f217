/*
 * Remembers which directions each joystick holds and reports only the differences when an axis or
 * hat moves. Both kinds of movement are turned into wanted flags and compared in update(), which
 * stores the new flags as it lists the changes. releaseAll() empties the same memory, so a stick
 * still leaning is reported as pressed again at its next movement.
 */
#include "app/JoystickDirections.h"

#include <SDL.h>

std::vector<JoystickDirections::Change> JoystickDirections::update(int joystick, int source,
                                                                   int firstDirection, int count,
                                                                   const bool* wanted)
{
    // The first movement from a source creates its entry with nothing held; later calls keep the
    // flags already there.
    Held& now = held[{joystick, source}];
    now.resize(4, false);
    std::vector<Change> changes;
    for (int i = 0; i < count; ++i) {
        const int direction = firstDirection + i;
        const auto index = static_cast<std::size_t>(direction);
        if (now[index] == wanted[i]) continue;
        now[index] = wanted[i];
        changes.push_back({direction, wanted[i]});
    }
    return changes;
}

std::vector<JoystickDirections::Change> JoystickDirections::axisMoved(int joystick, int axis,
                                                                      float value)
{
    // Opposite directions are updated in turn, so a jump from -0.8 to 0.8 reports 1 pressed and
    // then 3 released. The comparison is strict: exactly 0.5 does not count as held.
    if (axis == 0) {
        // Right (1) is looked at before left (3): the order of the codes.
        const bool wanted[] = {value > threshold, false, value < -threshold};
        std::vector<Change> changes = update(joystick, 0, 1, 1, wanted);
        for (const Change& change : update(joystick, 0, 3, 1, wanted + 2))
            changes.push_back(change);
        return changes;
    }
    if (axis == 1) {
        const bool wanted[] = {value<-threshold, false, value> threshold};
        std::vector<Change> changes = update(joystick, 0, 0, 1, wanted);
        for (const Change& change : update(joystick, 0, 2, 1, wanted + 2))
            changes.push_back(change);
        return changes;
    }
    return {};
}

std::vector<JoystickDirections::Change> JoystickDirections::hatMoved(int joystick, int hat,
                                                                     int position)
{
    if (hat != 0) return {};
    const bool wanted[] = {(position & SDL_HAT_UP) != 0, (position & SDL_HAT_RIGHT) != 0,
                           (position & SDL_HAT_DOWN) != 0, (position & SDL_HAT_LEFT) != 0};
    // The hat has its own source number, so centring it does not release what the axes hold.
    return update(joystick, 1, 0, 4, wanted);
}

std::vector<std::pair<int, int>> JoystickDirections::releaseAll()
{
    // A direction held by both the axes and the hat is listed twice, once for each source.
    std::vector<std::pair<int, int>> released;
    for (auto& [key, directions] : held) {
        for (std::size_t i = 0; i < directions.size(); ++i) {
            if (directions[i]) released.emplace_back(key.first, int(i));
            directions[i] = false;
        }
    }
    return released;
}
