#pragma once

#include "audio/AudioSingleton.h"
#include "game/PausableState.h"
#include "game/PlayRules.h"
#include "game/Player.h"
#include "game/Replay.h"
#include "game/ReplayPlayback.h"
#include "game/RunResult.h"
#include "game/Scene.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

// The level: one movement step per step, the scene around the player, the
// speed bar, and the time warp once the wall-jump speed reaches 1.5 cells per
// step. Also composes the music: a bass line, and at every bar (on the audio
// thread) a pad note and a melody that follows the player's speed. Every
// step's actions are kept, so that a run won is kept as a replay; the best
// run is raced as a ghost; a replay can be played instead of the keys. The
// epilogue is handed how the run ended.
class GamePlay : public PausableState, public AudioSingleton::Callback {
  public:
    // What a play of the level races and keeps besides the level itself.
    struct Setup {
        std::string levelPath;
        // The best run raced as a ghost: a replay file, when there is one.
        std::string ghostFile;
        // Played instead of the player's keys, which then only pause, quit
        // and show or hide the ghost.
        std::shared_ptr<const Replay> replay;
        // Whether a run won is kept as the last (and maybe the best) replay.
        bool keepsRun = false;
    };

    // The game's level, racing the best run and keeping the run won.
    explicit GamePlay(StateOwner* owner);
    // Plays the level in the given image instead of the game's own, with no
    // ghost, keeping nothing.
    GamePlay(StateOwner* owner, const std::string& levelPath);
    GamePlay(StateOwner* owner, const Setup& setup);
    ~GamePlay() override;

    GamePlay(const GamePlay&) = delete;
    GamePlay& operator=(const GamePlay&) = delete;

    void actionPressed(const std::string& action) override;
    void actionReleased(const std::string& action) override;
    std::string name() override { return "GamePlay"; }

    void onBar() override;

    // For tests only.
    Player& body() { return scene.player; }
    bool isFinished() const { return finished; }
    const TimeWarp& timeWarp() const { return scene.warp; }
    const Scene& world() const { return scene; }
    const Player::Keys& heldKeys() const { return keys; }
    // Steps of play so far: every step with a movement step, the win's too.
    std::int32_t runSteps() const { return playSteps; }
    // The actions of every step of play so far, as a replay keeps them.
    const Replay& recording() const { return recorded; }
    bool playsReplay() const { return playback.has_value(); }
    // How the play ended, as the epilogue is handed it before the time is
    // compared with the best; nothing while it goes on.
    std::optional<RunResult> ending() const;

    static constexpr float winningSpeed = PlayRules::winningSpeed;

  protected:
    // Where the state leaves for the epilogue, with how the run ended: a run
    // of the player's has its time kept first, when it is the new best.
    virtual void handOver(const std::string& stateName);

  private:
    void playStep() override;
    void drawWorld(Drawer& drawer, float between) override;
    void playPressed(const std::string& action) override;

    void startMusic();
    void stopMusic();
    // One step on: the world, the movement step and the win test, or the
    // warp once it is won.
    void advance();
    // This step's actions: the keys held or tapped and the jump asked for,
    // or the replay's next step; false once a replay has run out.
    bool takeActions(StepActions& actions);
    void won();
    void drawSpeedBar(Drawer& drawer) const;

    Scene scene;
    std::optional<ReplayPlayback> playback;
    bool keepsRun;
    bool finished = false;
    // A replay's steps ran out before the warp.
    bool ranOut = false;
    Replay recorded;
    Player::Keys keys{};
    // Pressed since the last step: a direction tapped and let go between
    // two steps still moves the player for one.
    Player::Keys tapped{};
    std::int32_t playSteps = 0;
    // Kept between steps, so a step allocates nothing.
    std::string timeText;
    std::string formattedTime;
    std::int32_t barCounter = -2;
    std::array<std::int32_t, 8> padNotes{4, 5, 3, 2, 4, 5, 3, 6};
    // Written by the main thread after each step, read by onBar.
    std::atomic<float> publishedSpeed{0.0f};
};
