/*
 * Starts the game with the command-line arguments and prints the message of a fatal start-up
 * error.
 */
#include "app/Application.h"
#include "app/FatalError.h"
#include "app/StandardStreams.h"
#include "game/GameStateRegistry.h"

#include <SDL.h>

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char* argv[])
{
    // Declared outside the try block, so it is destroyed last and can still drain the error
    // message.
    const StandardStreams streams;
    std::vector<std::string> arguments(argv + 1, argv + argc);
    try {
        Application application(arguments, GameStateRegistry::factory(),
                                GameStateRegistry::firstState);
        application.run();
    } catch (const FatalError& error) {
        std::cout << error.message << std::endl;
    }
    return 0;
}
