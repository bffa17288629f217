#pragma once

#include "game/PausableState.h"
#include "game/Player.h"
#include "game/RunResult.h"
#include "game/Scene.h"

#include <cstdint>
#include <optional>
#include <string>

// The closing scene: the warp rings collapse, the player drops into a small
// scene of its own, and two texts follow, the second with a chord, and under
// them the time of the run handed over. Only Escape does anything.
class Epilogue : public PausableState {
  public:
    // `run` is how the play that led here ended; nothing when no run did.
    explicit Epilogue(StateOwner* owner, const std::optional<RunResult>& run = std::nullopt);
    // Shows the scene in the given image instead of the game's own.
    Epilogue(StateOwner* owner, const std::string& scenePath,
             const std::optional<RunResult>& run = std::nullopt);
    ~Epilogue() override;

    void step() override;
    std::string name() override { return "Epilogue"; }

    Player& body() { return scene.player; }
    const TimeWarp& timeWarp() const { return scene.warp; }

    static const char* const laterText;
    static const char* const endText;
    static const char* const newBestText;
    // Under the time instead of newBestText when the new best could not be
    // kept.
    static const char* const notSavedText;
    // Under a replay's time when it ran out short of the warp.
    static const char* const notReachedText;

    // The run that led here, the best before or with it, and whether it is
    // the new best; nothing when the epilogue was not reached by a run.
    std::optional<std::int32_t> run() const { return runFrames; }
    std::optional<std::int32_t> best() const { return bestFrames; }
    bool isNewBest() const { return newBest; }

  private:
    void playStep() override;
    void drawWorld(Drawer& drawer, float between) override;
    // The lines under the texts for a run of the player's.
    void showRun(const RunResult& result);
    // The same for a replay: its time, compared with nothing.
    void showReplay(const RunResult& result);
    void drawRunTime(Drawer& drawer, Drawer::FontHandle font) const;

    Scene scene;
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
