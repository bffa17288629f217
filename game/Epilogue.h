#pragma once

#include "app/GameState.h"
#include "game/Pause.h"
#include "game/Player.h"
#include "game/Scene.h"

#include <cstdint>
#include <optional>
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

    void step() override;
    void draw(Drawer& drawer, float between) override;
    void actionPressed(const std::string& action) override;
    void focusLost() override { pause.focusLost(); }
    std::string name() override { return "Epilogue"; }
    bool isPaused() const override { return pause.active(); }

    Player& body() { return scene.player; }
    const TimeWarp& timeWarp() const { return scene.warp; }

    static const char* const laterText;
    static const char* const endText;
    static const char* const newBestText;
    // Under the time instead of newBestText when the new best could not be
    // kept.
    static const char* const notSavedText;

    // The run that led here, the best before or with it, and whether it is
    // the new best; nothing when the epilogue was not reached by a run.
    std::optional<std::int32_t> run() const { return runFrames; }
    std::optional<std::int32_t> best() const { return bestFrames; }
    bool isNewBest() const { return newBest; }

  protected:
    virtual void leaveGame() { quit(); }

  private:
    // Compares the run with the kept best and keeps it when it is better.
    void recordRun();
    // A replay's time instead, keeping nothing; false when none ended.
    bool showReplay();
    void drawRunTime(Drawer& drawer, Drawer::FontHandle font) const;

    Scene scene;
    Pause pause;
    std::optional<std::int32_t> runFrames;
    std::optional<std::int32_t> bestFrames;
    bool newBest = false;
    std::string runLine;
    std::string bestLine;
    std::int32_t laterTextDelay = 180;
    std::int32_t endTextDelay = 300;
    // The texts a step shows: those due when it began, before its count.
    bool laterTextShown = false;
    bool endTextShown = false;
};
