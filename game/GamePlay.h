#pragma once

#include "GameState.h"

// PLACEHOLDER until the game lands.
class GamePlay : public GameState {
public:
    explicit GamePlay(Application* owner);
    ~GamePlay() override;
    void updateAndDraw(Drawer& drawer) override;
    void actionPressed(const std::string& action) override;
    std::string name() override { return "GamePlay"; }
};
