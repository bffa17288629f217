// The game's own start-up, to its first frame and out again: the real
// Application with the real states and options, the title screen quitting
// after the frame it first draws. Prints the milliseconds of the
// Application's construction (settings, window, first state, audio) and of
// the first frame with the glyph images before it (textures, fonts).
//   startup_game [game options...]

#include "app/Application.h"
#include "app/FatalError.h"
#include "game/GameStateRegistry.h"
#include "tests/support/FirstFrameOnly.h"

#include <chrono>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

namespace {
using Clock = std::chrono::steady_clock;
Clock::time_point constructed;
Clock::time_point firstFrameDone;

double msBetween(Clock::time_point a, Clock::time_point b)
{
    return std::chrono::duration<double, std::milli>(b - a).count();
}
} // namespace

int main(int argc, char* argv[])
{
    std::vector<std::string> arguments(argv + 1, argv + argc);
    const Application::FirstState firstState =
        FirstFrameOnly::firstState([] { firstFrameDone = Clock::now(); });
    const Clock::time_point start = Clock::now();
    try {
        Application application(arguments, GameStateRegistry::factory(), firstState);
        constructed = Clock::now();
        application.run();
    } catch (const FatalError& error) {
        std::cout << error.message << std::endl;
        return 1;
    }
    std::fprintf(stderr, "construct_ms %.1f first_frame_ms %.1f\n", msBetween(start, constructed),
                 msBetween(constructed, firstFrameDone));
    return 0;
}
