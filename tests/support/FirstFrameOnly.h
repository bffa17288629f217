#pragma once

#include "app/Application.h"
#include "app/GameState.h"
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
    void step() override { real->step(); }
    void draw(Drawer& drawer, float between) override
    {
        real->draw(drawer, between);
        if (drawn) drawn();
        quit();
    }
    std::string name() override { return real->name(); }

    // The game's first state, with the loads made for it, ending after its
    // first frame.
    static Application::FirstState firstState(std::function<void()> drawn = {})
    {
        return [drawn](StateOwner* owner, FirstFrameLoads& loads) -> std::unique_ptr<GameState> {
            return std::make_unique<FirstFrameOnly>(
                owner, GameStateRegistry::firstState(owner, loads), drawn);
        };
    }

  private:
    std::unique_ptr<GameState> real;
    std::function<void()> drawn;
};
