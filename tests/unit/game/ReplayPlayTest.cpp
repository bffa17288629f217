#include "game/Epilogue.h"
#include "game/GamePlay.h"
#include "game/MapHash.h"
#include "game/PlayRules.h"
#include "game/ReplayFiles.h"
#include "game/ReplayReader.h"
#include "game/ReplayWriter.h"
#include "game/RunRecord.h"
#include "game/RunTime.h"
#include "tests/support/RecordingDrawer.h"
#include "tests/support/StepAndDraw.h"
#include "tests/unit/game/BodyTrace.h"
#include "tests/unit/game/RecordingPlay.h"
#include "tests/unit/game/ReplayDataHome.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <sstream>
#include <unistd.h>

namespace {
std::string realLevelFile()
{
    return std::string(TEST_SOURCE_DIR) + "/levels/episode1.png";
}

const LevelMap& realLevel()
{
    static const LevelMap map(realLevelFile());
    return map;
}

StepActions held(std::initializer_list<Player::Key> keys, bool jump = false)
{
    StepActions actions;
    for (const Player::Key key : keys)
        actions.keys[key] = true;
    actions.jump = jump;
    return actions;
}

std::shared_ptr<const Replay> replayOf(const std::vector<Replay::Stretch>& stretches)
{
    auto replay = std::make_shared<Replay>();
    replay->gameVersion = "1.0.0";
    replay->levelHash = MapHash::of(realLevel());
    replay->stretches = stretches;
    replay->stepsToWin = static_cast<std::int32_t>(replay->bodySteps());
    return replay;
}
} // namespace

// What the play state keeps of a run is what its steps got, whatever came
// between them: a person's presses and releases, taps shorter than a step,
// jumps asked for twice, pauses by the key and by the focus, all at random.
// Played again through the rules alone, it gives the same body on every step,
// bit for bit.
TEST(ReplayRecording, ARunPlayedAgainFromItsRecordingIsTheSameRunBitForBit)
{
    for (const unsigned seed : {1u, 2u, 3u, 4u}) {
        AudioSingleton::instance().clearAll();
        RecordingPlay play(nullptr, realLevelFile());
        std::mt19937 random(seed);
        const auto chance = [&](int percent) { return int(random() % 100) < percent; };
        const char* const actions[] = {"P1Left", "P1Right", "P1Up", "P1Down", "Action"};
        std::vector<BodyState> live;
        for (int pass = 0; pass < 4000 && !play.isFinished(); ++pass) {
            // What a pass of the main loop hands over before its steps.
            for (int event = int(random() % 3); event > 0; --event) {
                const char* action = actions[random() % 5];
                if (chance(55))
                    play.actionPressed(action);
                else
                    play.actionReleased(action);
            }
            if (chance(2)) play.actionPressed("Pause");
            if (chance(1)) play.focusLost();
            if (play.isPaused() && chance(10)) play.actionPressed(chance(50) ? "Pause" : "");
            for (int step = int(random() % 3); step > 0 && !play.isFinished(); --step) {
                const std::int32_t before = play.runSteps();
                play.step();
                if (play.runSteps() > before) live.push_back(BodyState::of(play.body()));
            }
        }
        const Replay& recording = play.recording();
        ASSERT_EQ(recording.bodySteps(), play.runSteps()) << seed;
        ASSERT_EQ(live.size(), std::size_t(play.runSteps())) << seed;
        EXPECT_EQ(recording.levelHash, MapHash::of(realLevel()));
        // A run with a life of its own: long, changing keys, jumping.
        EXPECT_GT(play.runSteps(), 2000) << seed;
        EXPECT_GT(recording.stretches.size(), 300u) << seed;
        int jumps = 0;
        for (const Replay::Stretch& stretch : recording.stretches)
            jumps += stretch.actions.jump ? stretch.steps : 0;
        EXPECT_GT(jumps, 50) << seed;

        Player body(PlayRules::startX, PlayRules::startY);
        ReplayCursor cursor(std::make_shared<const Replay>(recording));
        StepActions stepActions;
        while (cursor.next(stepActions)) {
            PlayRules::move(body, stepActions, realLevel());
            const auto step = static_cast<std::size_t>(cursor.stepsTaken());
            ASSERT_EQ(BodyState::of(body), live[step - 1])
                << "seed " << seed << ", step " << step << ": " << BodyState::of(body).text()
                << " against " << live[step - 1].text();
        }
    }
}

// A tap between two steps is one step held; a jump asked for twice between
// two steps is one; a key pressed before a pause is held after it; a
// paused step keeps nothing; a key let go before a step is not in it.
TEST(ReplayRecording, EachStepKeepsTheActionsItGot)
{
    AudioSingleton::instance().clearAll();
    RecordingPlay play(nullptr, realLevelFile());
    play.step();
    play.actionPressed("P1Right");
    play.actionReleased("P1Right");
    play.actionPressed("Action");
    play.actionPressed("Action");
    play.step();
    play.step();
    play.actionPressed("P1Left");
    play.actionPressed("Pause");
    for (int i = 0; i < 10; ++i)
        play.step();
    play.actionPressed("Pause");
    play.step();
    play.step();
    play.actionPressed("P1Up");
    play.actionReleased("P1Left");
    play.step();
    const std::vector<Replay::Stretch> expected{
        {1, StepActions{}},
        {1, held({Player::Right}, true)},
        {1, StepActions{}},
        // Let go before the last step, pressed before it for the first time.
        {2, held({Player::Left})},
        {1, held({Player::Up})},
    };
    EXPECT_EQ(play.recording().stretches, expected);
    EXPECT_EQ(play.runSteps(), 6);
}

// The game's play state races the best run and keeps the one won; played
// on another level for a test it does neither.
TEST(ReplayRecording, OnlyTheGamesOwnPlayKeepsItsRun)
{
    const ReplayDataHome home;
    for (const bool keeps : {false, true}) {
        AudioSingleton::instance().clearAll();
        RecordingPlay play(nullptr,
                           GamePlay::Setup{realLevelFile(), std::string(), nullptr, keeps});
        play.actionPressed("P1Right");
        for (int i = 0; i < 30; ++i)
            play.step();
        // A wall jump at the mark, as in the tower.
        Player& body = play.body();
        body.x = 128.0f;
        body.y = 800.0f;
        body.vy = -1.6f;
        body.wallJumping = true;
        play.step();
        ASSERT_TRUE(play.isFinished());
        EXPECT_EQ(std::filesystem::exists(home.path("last-run.replay")), keeps);
        EXPECT_EQ(std::filesystem::exists(home.path("best-run.replay")), keeps);
    }
    const ReplayFiles::Loaded kept = ReplayFiles::load(home.path("last-run.replay"), realLevel());
    ASSERT_TRUE(kept.replay) << kept.problem;
    EXPECT_EQ(kept.replay->stepsToWin, 31);
    EXPECT_EQ(kept.replay->stretches, (std::vector<Replay::Stretch>{{31, held({Player::Right})}}));
}

// The last run is always kept; the best only when it beats the best time,
// by the epilogue's rule (a tie is not a new best); a best that cannot be
// written leaves the old one whole.
TEST(ReplayRecording, TheLastRunAlwaysTheBestOnlyWhenItBeatsTheBestTime)
{
    struct Case {
        const char* what;
        const char* bestTime; // nullptr: none
        std::int32_t run;
        bool newBest;
    };
    const Case cases[] = {
        {"first run", nullptr, 500, true},        {"faster", "600\n", 500, true},
        {"slower", "400\n", 500, false},          {"equal", "500\n", 500, false},
        {"damaged best time", "5x\n", 500, true},
    };
    for (const Case& c : cases) {
        const ReplayDataHome home;
        home.write("best-run.replay", "the old best\n");
        if (c.bestTime) home.write("best-time", c.bestTime);
        std::shared_ptr<const Replay> run = replayOf({{c.run, held({Player::Right})}});
        std::ostringstream messages;
        RunRecord::keepReplays(*run, messages);
        EXPECT_EQ(messages.str(), "") << c.what;
        const std::string written = ReplayWriter::text(*run);
        EXPECT_EQ(readBytes(home.path("last-run.replay")), written) << c.what;
        EXPECT_EQ(readBytes(home.path("best-run.replay")), c.newBest ? written : "the old best\n")
            << c.what;
    }
    // The new best cannot be written (its temporary name is taken by a
    // folder): the old best stays, whole, and the game says so.
    const ReplayDataHome home;
    home.write("best-run.replay", "the old best\n");
    std::filesystem::create_directories(
        home.path("best-run.replay.new" + std::to_string(::getpid())));
    std::ostringstream messages;
    RunRecord::keepReplays(*replayOf({{300, StepActions{}}}), messages);
    EXPECT_EQ(readBytes(home.path("best-run.replay")), "the old best\n");
    EXPECT_EQ(messages.str().rfind("Could not write " + home.path("best-run.replay"), 0), 0u)
        << messages.str();
    EXPECT_TRUE(std::filesystem::exists(home.path("last-run.replay")));
}

// Playing a replay, the player's keys only pause, quit and show or hide the
// ghost; the steps are the replay's, the corner says "Replay", and nothing is
// kept: no time for the best, no replay file.
TEST(ReplayPlayback, ThePlayersKeysDoNothingButPauseAndQuit)
{
    const ReplayDataHome home;
    AudioSingleton::instance().clearAll();
    // Stands for 20 steps, then runs right.
    const auto replay = replayOf({{20, StepActions{}}, {30, held({Player::Right})}});
    RecordingPlay play(nullptr, GamePlay::Setup{realLevelFile(), std::string(), replay, true});
    EXPECT_TRUE(play.playsReplay());
    RecordingDrawer drawer;
    for (int step = 1; step <= 20; ++step) {
        for (const char* action : {"P1Left", "P1Right", "Action", ""})
            play.actionPressed(action);
        stepAndDraw(play, drawer);
    }
    EXPECT_FLOAT_EQ(play.body().x, 60.0f);
    EXPECT_FALSE(play.body().jumpRequested);
    EXPECT_EQ(play.heldKeys(), Player::Keys{});
    EXPECT_TRUE(drawer.drewText(ReplayPlayback::labelText));

    play.actionPressed("Pause");
    for (int step = 0; step < 10; ++step)
        stepAndDraw(play, drawer);
    EXPECT_EQ(play.runSteps(), 20);
    play.actionPressed("Pause");
    stepAndDraw(play, drawer);
    EXPECT_FLOAT_EQ(play.body().vx, 0.01f);

    for (int step = 22; step <= 50; ++step)
        play.step();
    EXPECT_EQ(play.switchedTo, "");
    // The replay has run out short of the warp: on to the epilogue, which
    // shows how far it got.
    play.step();
    EXPECT_EQ(play.switchedTo, "Epilogue");
    EXPECT_EQ(play.runSteps(), 50);
    const std::optional<RunResult> ending = play.ending();
    ASSERT_TRUE(ending);
    EXPECT_EQ(ending->steps, 50);
    EXPECT_FALSE(ending->reachedWarp);
    EXPECT_TRUE(ending->replay);
    EXPECT_FALSE(std::filesystem::exists(home.path("last-run.replay")));

    play.actionPressed("Escape");
    EXPECT_TRUE(play.quitCalled);
}

// The play state of the game itself draws no "Replay".
TEST(ReplayPlayback, OnlyAReplaySaysReplay)
{
    AudioSingleton::instance().clearAll();
    RecordingPlay play(nullptr, realLevelFile());
    RecordingDrawer drawer;
    stepAndDraw(play, drawer);
    EXPECT_FALSE(drawer.drewText(ReplayPlayback::labelText));
    EXPECT_FALSE(play.playsReplay());
}

// The epilogue after a replay: the replay's time, and "does not reach the
// warp" when it does not, in place of the best; the best time is left alone.
TEST(ReplayPlayback, TheEpilogueShowsTheReplaysTimeAndKeepsNoBest)
{
    struct Case {
        RunResult ending;
        const char* time;
        bool notReached;
    };
    for (const Case& c : {Case{{412, true, true}, "Time 0:06.180", false},
                          Case{{50, true, false}, "Time 0:00.750", true}}) {
        const ReplayDataHome home;
        home.write("best-time", "300\n");
        Epilogue epilogue(nullptr, std::string(TEST_SOURCE_DIR) + "/levels/episode1Epilogue.png",
                          c.ending);
        RecordingDrawer drawer;
        for (int step = 1; step <= 181; ++step) {
            drawer.clear();
            stepAndDraw(epilogue, drawer);
        }
        EXPECT_TRUE(drawer.drewText(c.time)) << c.time;
        EXPECT_EQ(drawer.drewText(Epilogue::notReachedText), c.notReached) << c.time;
        EXPECT_FALSE(drawer.drewText(Epilogue::newBestText));
        EXPECT_FALSE(drawer.drewText("Best 0:04.500"));
        EXPECT_EQ(readBytes(home.path("best-time")), "300\n");
    }
}
