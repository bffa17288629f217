#pragma once

#include "app/GameState.h"
#include "game/Player.h"
#include "game/Scene.h"

#include <cstdint>
#include <string>

// The closing scene: the warp rings collapse, the player drops into a small
// scene of its own, and two texts follow, the second with a chord. Only
// Escape does anything.
class Epilogue : public GameState {
  public:
    explicit Epilogue(StateOwner* owner);
    // Shows the scene in the given image instead of the game's own.
    Epilogue(StateOwner* owner, const std::string& scenePath);
    ~Epilogue() override;

    void updateAndDraw(Drawer& drawer) override;
    void actionPressed(const std::string& action) override;
    std::string name() override { return "Epilogue"; }

    Player& body() { return scene.player; }
    const TimeWarp& timeWarp() const { return scene.warp; }

    static const char* const laterText;
    static const char* const endText;

  protected:
    virtual void leaveGame() { quit(); }

  private:
    // The frame as it is now, the texts that are due included; moves nothing.
    void draw(Drawer& drawer) const;

    Scene scene;
    std::int32_t laterTextDelay = 180;
    std::int32_t endTextDelay = 300;
};
