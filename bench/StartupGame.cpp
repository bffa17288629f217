// The game's own start-up, to its first frame and out again: the real
// Application with the real states and options, the title screen quitting
// after the frame it first draws. Prints the milliseconds of the
// Application's construction (settings, window, first state, audio) and of
// the first frame with the glyph images before it (textures, fonts).
//   startup_game [game options...]

#include "app/Application.h"
#include "app/FatalError.h"
#include "app/GameState.h"
#include "app/StateOwner.h"
#include "game/GameStateRegistry.h"

#include <chrono>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

namespace {
using Clock = std::chrono::steady_clock;
Clock::time_point constructed;
Clock::time_point firstFrameDone;

// The real first state, ending the program once it has drawn.
class FirstFrameOnly : public GameState {
  public:
    FirstFrameOnly(StateOwner* owner, std::unique_ptr<GameState> real)
        : GameState(owner), real(std::move(real))
    {
    }
    void updateAndDraw(Drawer& drawer) override
    {
        real->updateAndDraw(drawer);
        firstFrameDone = Clock::now();
        quit();
    }
    std::string name() override { return real->name(); }

  private:
    std::unique_ptr<GameState> real;
};

double msBetween(Clock::time_point a, Clock::time_point b)
{
    return std::chrono::duration<double, std::milli>(b - a).count();
}
} // namespace

int main(int argc, char* argv[])
{
    std::vector<std::string> arguments(argv + 1, argv + argc);
    const StateFactory game = GameStateRegistry::factory();
    StateFactory factory;
    factory.add(
        GameStateRegistry::firstState,
        [&game](StateOwner* owner) {
            return std::make_unique<FirstFrameOnly>(
                owner, game.create(GameStateRegistry::firstState, owner));
        },
        game.firstFrame(GameStateRegistry::firstState));
    const Clock::time_point start = Clock::now();
    try {
        Application application(arguments, factory, GameStateRegistry::firstState);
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
