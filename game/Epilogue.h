#pragma once

#include "GameState.h"

// PLACEHOLDER until the game lands.
class Epilogue : public GameState {
public:
    explicit Epilogue(Application* owner);
    ~Epilogue() override;
    void updateAndDraw(Drawer& drawer) override;
    void actionPressed(const std::string& action) override;
    std::string name() override { return "Epilogue"; }
};
