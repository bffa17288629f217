/*
 * Runs in stages that can each end the program: a replay check with its own exit status, the
 * choice of the first state, then the game itself.
 */
#include "app/Application.h"
#include "app/FatalError.h"
#include "app/StandardStreams.h"
#include "game/GameStateRegistry.h"
#include "game/ReplayCommand.h"

#include <SDL.h>

#include <iostream>
#include <optional>
#include <string>
#include <vector>

int main(int argc, char* argv[])
{
    // Declared first so that it is destroyed last, after the application has written its final
    // lines.
    const StandardStreams streams;
    std::vector<std::string> arguments(argv + 1, argv + argc);
    // A check of a replay needs no window: it ends before the game starts.
    if (const std::optional<int> status = ReplayCommand::verify(arguments, std::cout))
        return *status;
    const std::optional<ReplayCommand::FirstState> firstState =
        ReplayCommand::firstState(arguments, std::cout);
    if (!firstState) return 0;
    // Covers construction as well as run(): a FatalError from either prints its message, and the
    // exit status is still 0.
    try {
        Application application(arguments, GameStateRegistry::factory(), *firstState);
        application.run();
    } catch (const FatalError& error) {
        std::cout << error.message << std::endl;
    }
    return 0;
}
