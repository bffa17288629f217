#pragma once

#include "GameState.h"

// PLACEHOLDER until the game lands.
class TitleScreen : public GameState {
public:
    explicit TitleScreen(Application* owner);
    ~TitleScreen() override;
    void updateAndDraw(Drawer& drawer) override;
    void actionPressed(const std::string& action) override;
    std::string name() override { return "TitleScreen"; }
};
