#pragma once

#include "app/GameState.h"
#include "app/StateFactory.h"
#include "app/StateOwner.h"
#include "game/GameStateRegistry.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>

// The game's real first state, ending the game once it has drawn its first
// frame; `drawn` is told just before the end.
class FirstFrameOnly : public GameState {
  public:
    FirstFrameOnly(StateOwner* owner, std::unique_ptr<GameState> real,
                   std::function<void()> drawn = {})
        : GameState(owner), real(std::move(real)), drawn(std::move(drawn))
    {
    }
    void updateAndDraw(Drawer& drawer) override
    {
        real->updateAndDraw(drawer);
        if (drawn) drawn();
        quit();
    }
    std::string name() override { return real->name(); }

    // A factory whose first state is the game's (made by `game`, which must
    // outlive it) ending after its first frame, with the same loads made ahead.
    static StateFactory factory(const StateFactory& game, std::function<void()> drawn = {})
    {
        StateFactory factory;
        factory.add(
            GameStateRegistry::firstState,
            [&game, drawn](StateOwner* owner) {
                return std::make_unique<FirstFrameOnly>(
                    owner, game.create(GameStateRegistry::firstState, owner), drawn);
            },
            game.firstFrame(GameStateRegistry::firstState));
        return factory;
    }

  private:
    std::unique_ptr<GameState> real;
    std::function<void()> drawn;
};
