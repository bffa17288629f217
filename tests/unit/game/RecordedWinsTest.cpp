#include "game/GamePlay.h"
#include "game/LevelMap.h"
#include "game/PlayRules.h"
#include "game/ReplayCursor.h"
#include "game/ReplayFiles.h"
#include "platform/Environment.h"
#include "tests/unit/game/BodyTrace.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>

// The wins recorded from the real game by key presses through the X server
// (tests/replays/, made with tools/record_replay.sh). Played again through the
// movement and the play state's rules, each must reach the warp on exactly
// the step it did, with the body on every step where it was then (its
// .trace). A change to the movement that moves any of them fails here,
// naming the replay and the first step where the bodies part.
// ZARNOVEL_WRITE_TRACES=1 writes the traces anew: only for a change that is
// meant to move the body, whose replays are then recorded again.
namespace {
const std::string replayFolder = std::string(TEST_SOURCE_DIR) + "/tests/replays";

const LevelMap& realLevel()
{
    static const LevelMap map(std::string(TEST_SOURCE_DIR) + "/levels/episode1.png");
    return map;
}

std::vector<std::string> recordedWins()
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(replayFolder))
        if (entry.path().extension() == ".replay") names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::shared_ptr<const Replay> loadWin(const std::string& name)
{
    const ReplayFiles::Loaded loaded =
        ReplayFiles::load(replayFolder + "/" + name + ".replay", realLevel());
    EXPECT_TRUE(loaded.replay) << name << ": " << loaded.problem;
    return loaded.replay;
}

// Compares a replayed body with the recorded one step by step; false, with
// the failure told, at the first step where they part.
class TraceCheck {
  public:
    TraceCheck(std::string name, std::string how)
        : name(std::move(name)), how(std::move(how)),
          recorded(readTrace(replayFolder + "/" + this->name + ".trace"))
    {
    }

    void keep(const Player& body) { played.push_back(BodyState::of(body)); }
    bool matches(std::int64_t step, const Player& body)
    {
        const BodyState now = BodyState::of(body);
        played.push_back(now);
        const auto index = static_cast<std::size_t>(step - 1);
        if (index < recorded.size() && recorded[index] == now) return true;
        ADD_FAILURE() << name << ".replay " << how << ": the bodies differ first at step " << step
                      << ": now " << now.text() << ", recorded "
                      << (index < recorded.size() ? recorded[index].text() : "nothing");
        return false;
    }
    const std::vector<BodyState>& trace() const { return played; }
    std::size_t recordedSteps() const { return recorded.size(); }

  private:
    std::string name;
    std::string how;
    std::vector<BodyState> recorded;
    std::vector<BodyState> played;
};

// Plays the replay's steps into the play state and tells where it hands over.
class ReplayedPlay : public GamePlay {
  public:
    using GamePlay::GamePlay;
    bool handedOver = false;

  protected:
    void handOver(const std::string&) override { handedOver = true; }
    void leaveGame() override {}
};
} // namespace

TEST(RecordedWins, SixOrMoreAreKeptWithTheirTraces)
{
    const std::vector<std::string> names = recordedWins();
    EXPECT_GE(names.size(), 6u);
    // Among them a slow run, with a long stand, and one paused twice.
    for (const char* needed : {"slow", "paused"})
        EXPECT_NE(std::find(names.begin(), names.end(), needed), names.end()) << needed;
    for (const std::string& name : names)
        EXPECT_TRUE(std::filesystem::exists(replayFolder + "/" + name + ".trace")) << name;
}

TEST(RecordedWins, EachReachesTheWarpOnItsStepWithTheBodyWhereItWas)
{
    const bool write = environmentHas("ZARNOVEL_WRITE_TRACES");
    for (const std::string& name : recordedWins()) {
        const std::shared_ptr<const Replay> replay = loadWin(name);
        if (!replay) continue;
        TraceCheck check(name, "through the movement");
        Player body(PlayRules::startX, PlayRules::startY);
        ReplayCursor cursor(replay);
        StepActions actions;
        std::int64_t wonAt = 0;
        bool same = true;
        while (cursor.next(actions)) {
            PlayRules::move(body, actions, realLevel());
            if (write)
                check.keep(body);
            else if (same)
                same = check.matches(cursor.stepsTaken(), body);
            if (PlayRules::won(body)) {
                wonAt = cursor.stepsTaken();
                break;
            }
        }
        if (write)
            writeTrace(replayFolder + "/" + name + ".trace", name + ".replay", check.trace());
        EXPECT_EQ(wonAt, replay->stepsToWin) << name << ".replay reaches the warp elsewhere";
        if (!write) {
            EXPECT_EQ(check.recordedSteps(), std::size_t(replay->stepsToWin)) << name;
        }
    }
}

// The same through the play state itself, as "--replay" plays them in the
// window: the player's body on every step where the movement alone put it,
// the win on the header's step, and the epilogue told so.
TEST(RecordedWins, ThePlayStatePlaysEachAsRecorded)
{
    for (const std::string& name : recordedWins()) {
        const std::shared_ptr<const Replay> replay = loadWin(name);
        if (!replay) continue;
        AudioSingleton::instance().clearAll();
        ReplayedPlay play(nullptr,
                          GamePlay::Setup{std::string(TEST_SOURCE_DIR) + "/levels/episode1.png",
                                          std::string(), replay, false});
        TraceCheck check(name, "through the play state");
        while (!play.isFinished() && !play.handedOver && play.runSteps() < replay->stepsToWin + 5) {
            play.step();
            if (!play.isFinished() && !check.matches(play.runSteps(), play.body())) break;
            if (play.isFinished()) check.matches(play.runSteps(), play.body());
        }
        EXPECT_TRUE(play.isFinished()) << name;
        EXPECT_EQ(play.runSteps(), replay->stepsToWin) << name;
        const std::optional<RunResult> ending = play.ending();
        ASSERT_TRUE(ending) << name;
        EXPECT_EQ(ending->steps, replay->stepsToWin) << name;
        EXPECT_TRUE(ending->reachedWarp) << name;
    }
}
