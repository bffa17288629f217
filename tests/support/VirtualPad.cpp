// A gamepad the window layer never had: loaded with LD_PRELOAD into the real
// game, it answers the layer's joystick calls for one extra pad and, each
// time the game polls for events, turns new lines of the file named by
// ZARNOVEL_VIRTUAL_PAD into that pad's joystick events in the layer's queue,
// as the layer's own joystick driver queues them. Lines:
//   button B down | button B up | hat H POSITION | axis A VALUE
// (POSITION in the layer's hat bits: 1 up, 2 right, 4 down, 8 left).
// These machines have no /dev/uinput to make a pad the kernel knows.

#include <SDL.h>

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

template <typename Function> Function real(const char* name)
{
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

int realCount()
{
    static const auto count = real<int (*)()>("SDL_NumJoysticks");
    return count ? count() : 0;
}

// The pad comes after the machine's own ones.
int padIndex()
{
    return realCount();
}

char padHandle; // what the game holds for the pad; never looked into
long fileOffset = 0;

void queue(const char* line)
{
    SDL_Event event{};
    char what[16] = {};
    int number = 0;
    char state[8] = {};
    int value = 0;
    const Uint8 which = static_cast<Uint8>(padIndex());
    if (std::sscanf(line, "button %d %7s", &number, state) == 2) {
        const bool down = std::strcmp(state, "down") == 0;
        event.type = down ? SDL_JOYBUTTONDOWN : SDL_JOYBUTTONUP;
        event.jbutton.which = which;
        event.jbutton.button = static_cast<Uint8>(number);
        event.jbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
    } else if (std::sscanf(line, "hat %d %d", &number, &value) == 2) {
        event.type = SDL_JOYHATMOTION;
        event.jhat.which = which;
        event.jhat.hat = static_cast<Uint8>(number);
        event.jhat.value = static_cast<Uint8>(value);
    } else if (std::sscanf(line, "axis %d %d", &number, &value) == 2) {
        event.type = SDL_JOYAXISMOTION;
        event.jaxis.which = which;
        event.jaxis.axis = static_cast<Uint8>(number);
        event.jaxis.value = static_cast<Sint16>(value);
    } else {
        std::sscanf(line, "%15s", what);
        std::fprintf(stderr, "virtual pad: unknown line: %s\n", line);
        return;
    }
    SDL_PushEvent(&event);
}

void readNewLines()
{
    const char* path = std::getenv("ZARNOVEL_VIRTUAL_PAD");
    if (!path) return;
    FILE* file = std::fopen(path, "r");
    if (!file) return;
    std::fseek(file, fileOffset, SEEK_SET);
    char line[128];
    // Only whole lines: the test may be writing the next one.
    while (std::fgets(line, sizeof line, file) && std::strchr(line, '\n')) {
        fileOffset = std::ftell(file);
        queue(line);
    }
    std::fclose(file);
}

} // namespace

extern "C" {

int SDL_NumJoysticks(void)
{
    return realCount() + 1;
}

SDL_Joystick* SDL_JoystickOpen(int index)
{
    if (index == padIndex()) return reinterpret_cast<SDL_Joystick*>(&padHandle);
    static const auto open = real<SDL_Joystick* (*)(int)>("SDL_JoystickOpen");
    return open ? open(index) : nullptr;
}

void SDL_JoystickClose(SDL_Joystick* joystick)
{
    if (joystick == reinterpret_cast<SDL_Joystick*>(&padHandle)) return;
    static const auto close = real<void (*)(SDL_Joystick*)>("SDL_JoystickClose");
    if (close) close(joystick);
}

const char* SDL_JoystickName(int index)
{
    if (index == padIndex()) return "Zarnovel virtual pad";
    static const auto name = real<const char* (*)(int)>("SDL_JoystickName");
    return name ? name(index) : nullptr;
}

int SDL_PollEvent(SDL_Event* event)
{
    static const auto poll = real<int (*)(SDL_Event*)>("SDL_PollEvent");
    readNewLines();
    return poll ? poll(event) : 0;
}
}
