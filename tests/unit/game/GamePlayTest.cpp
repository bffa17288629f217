#include <gtest/gtest.h>

#include "game/GamePlay.h"
#include "game/RunTime.h"
#include "tests/support/PngWriter.h"
#include "tests/support/RecordingDrawer.h"
#include "tests/support/StepAndDraw.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/unit/game/AudioProbe.h"
#include "tests/unit/game/CorridorLevel.h"
#include "tests/unit/game/RecordingPlay.h"

#include <atomic>
#include <filesystem>
#include <memory>
#include <random>
#include <thread>

namespace {

std::unique_ptr<RecordingPlay> makePlay()
{
    AudioSingleton::instance().clearAll();
    return std::make_unique<RecordingPlay>(nullptr, corridorLevel(100));
}

// In the air under the ceiling, rising from a wall jump at the given speed to
// the right: the step's gravity is undone by the ceiling, so the speed after
// the step is exactly `speed`.
void launch(Player& player, float speed)
{
    player.x = 60.0f;
    player.y = 984.0f;
    player.vx = speed;
    player.vy = -0.5f;
    player.wallJumping = true;
    player.inAir = true;
}
} // namespace

TEST(GamePlay, WinsAtExactlyTheMarkNotBelow)
{
    struct Case {
        float speed;
        bool wins;
    };
    for (const Case c : {Case{1.5f, true}, Case{1.49f, false}}) {
        auto play = makePlay();
        RecordingDrawer drawer;
        launch(play->body(), c.speed);
        stepAndDraw(*play, drawer);
        EXPECT_FLOAT_EQ(play->body().boostSpeed(), c.speed);
        EXPECT_EQ(play->isFinished(), c.wins) << c.speed;
        // In the frame of the win the player already spins, the bar still
        // shows the speed.
        EXPECT_EQ(play->body().warpPhase < 1.0f, c.wins);
        bool barDrawn = false;
        for (const auto& rect : drawer.named("fillRect"))
            if (rect.args[0] == 648.0f && rect.args[1] == 40.0f) {
                barDrawn = true;
                EXPECT_FLOAT_EQ(rect.args[2], c.speed * 300.0f);
            }
        EXPECT_TRUE(barDrawn);
    }
}

// The run's time counts the frames of play, the win's included, and stops
// there: the same frames give the same time whatever the machine.
TEST(GamePlay, RunTimeCountsEveryStepOfPlayUpToTheWin)
{
    for (const int playedBefore : {0, 1, 99}) {
        auto play = makePlay();
        RecordingDrawer drawer;
        for (int frame = 0; frame < playedBefore; ++frame)
            stepAndDraw(*play, drawer);
        EXPECT_EQ(play->runSteps(), playedBefore);
        EXPECT_FALSE(play->ending());
        launch(play->body(), 1.5f);
        stepAndDraw(*play, drawer);
        ASSERT_TRUE(play->isFinished());
        for (int frame = 0; frame < 50; ++frame) {
            drawer.clear();
            stepAndDraw(*play, drawer);
        }
        EXPECT_EQ(play->runSteps(), playedBefore + 1);
        EXPECT_TRUE(drawer.drewText("Time " + RunTime::text(playedBefore + 1)));
        // What the epilogue is handed: the player's run, up to the win.
        ASSERT_TRUE(play->ending());
        EXPECT_EQ(play->ending()->steps, playedBefore + 1);
        EXPECT_FALSE(play->ending()->replay);
    }
}

TEST(GamePlay, PlayerSpinsOnePhaseStepPerStepFromTheWin)
{
    auto play = makePlay();
    RecordingDrawer drawer;
    launch(play->body(), 1.5f);
    float phase = 1.0f;
    for (int frame = 0; frame < 5; ++frame) {
        phase -= 0.01f; // single precision, as the player counts
        drawer.clear();
        stepAndDraw(*play, drawer);
        std::vector<RecordingDrawer::Call> spin; // the player's, not the warp's rings
        for (const auto& call : drawer.named("drawSpriteRotated"))
            for (int jumper = 6; jumper <= 9; ++jumper)
                if (call.texture == Player::frameTexture(jumper)) {
                    spin.push_back(call);
                    break;
                }
        ASSERT_EQ(spin.size(), 1u) << frame;
        EXPECT_EQ(spin[0].args[1], phase * 180.0f + 300.0f) << frame;
        EXPECT_EQ(spin[0].args[2], phase * 720.0f) << frame;
    }
}

TEST(GamePlay, HandsOverToTheEpilogueInThe201stStepAfterTheWin)
{
    auto play = makePlay();
    RecordingDrawer drawer;
    launch(play->body(), 1.5f);
    const float x = play->body().x;
    for (int frame = 1; frame <= 201; ++frame) {
        stepAndDraw(*play, drawer);
        ASSERT_TRUE(play->isFinished());
        if (frame < 201) {
            EXPECT_EQ(play->switchedTo, "") << frame;
        }
    }
    EXPECT_EQ(play->switchedTo, "Epilogue");
    // Frozen: no movement after the frame of the win.
    EXPECT_FLOAT_EQ(play->body().x, x + 1.5f);
}

TEST(GamePlay, EscapeQuitsAlsoDuringTheWarp)
{
    auto play = makePlay();
    RecordingDrawer drawer;
    play->actionPressed("Escape");
    EXPECT_TRUE(play->quitCalled);

    auto warping = makePlay();
    launch(warping->body(), 1.5f);
    for (int frame = 0; frame < 50; ++frame)
        stepAndDraw(*warping, drawer);
    warping->actionPressed("Escape");
    EXPECT_TRUE(warping->quitCalled);
    EXPECT_EQ(warping->switchedTo, "");
}

TEST(GamePlay, DirectionKeysFollowPressesAndReleasesOnly)
{
    auto play = makePlay();
    RecordingDrawer drawer;
    // A release that arrives without its press (the key went down on the
    // title screen) changes nothing; the player does not move by itself.
    play->actionReleased("P1Right");
    for (int frame = 0; frame < 30; ++frame)
        stepAndDraw(*play, drawer);
    EXPECT_FLOAT_EQ(play->body().x, 60.0f);

    play->actionPressed("P1Right");
    EXPECT_TRUE(play->heldKeys()[Player::Right]);
    stepAndDraw(*play, drawer);
    EXPECT_GT(play->body().vx, 0.0f);
    play->actionReleased("P1Right");
    EXPECT_FALSE(play->heldKeys()[Player::Right]);

    for (const char* name : {"P1Up", "P1Left", "P1Down"}) {
        play->actionPressed(name);
        play->actionReleased(name);
    }
    play->actionPressed("p1right"); // names are case-sensitive
    EXPECT_EQ(play->heldKeys(), Player::Keys{});
}

// What arrives between two steps belongs to the next: a tap shorter than a
// step still moves the player for one step, a jump waits for a step when a
// pass runs none, and is made once however many steps the pass runs.
TEST(GamePlay, InputBetweenStepsBelongsToTheNextStep)
{
    const auto landed = [] {
        auto play = makePlay();
        for (int step = 0; step < 60; ++step)
            play->step();
        return play;
    };
    auto tapped = landed();
    ASSERT_FALSE(tapped->body().inAir);
    tapped->actionPressed("P1Right");
    tapped->actionReleased("P1Right");
    tapped->step();
    EXPECT_FLOAT_EQ(tapped->body().vx, 0.01f);
    tapped->step(); // let go: friction stops it
    EXPECT_EQ(tapped->body().vx, 0.0f);

    auto jumper = landed();
    jumper->actionPressed("Action");
    jumper->actionReleased("Action");
    // A pass with no step: nothing yet.
    EXPECT_FALSE(jumper->body().inAir);
    // A pass of three steps: the jump in the first, and only there.
    jumper->step();
    EXPECT_FLOAT_EQ(jumper->body().vy, -0.5f);
    EXPECT_FALSE(jumper->body().jumpRequested);
    jumper->step();
    jumper->step();
    EXPECT_FALSE(jumper->body().jumpRequested);
}

TEST(GamePlay, DrawsTheSceneAndTheSpeedBarInOrder)
{
    auto play = makePlay();
    RecordingDrawer drawer;
    stepAndDraw(*play, drawer);
    const auto& calls = drawer.calls;
    ASSERT_FALSE(calls.empty());
    std::vector<std::string> order;
    for (const auto& call : calls)
        if (call.op == "fillGradientRect" || call.op == "drawText" || call.op == "fillRect")
            order.push_back(call.op == "drawText" ? call.text : call.op);
    const std::vector<std::string> expected{"fillGradientRect", "Speed:",       "88mph",
                                            "fillRect",         "fillRect",     "fillRect",
                                            "fillRect",         "Time 0:00.015"};
    EXPECT_EQ(order, expected);
    const auto sky = drawer.named("fillGradientRect").front().args;
    EXPECT_EQ(std::vector<float>(sky.begin() + 4, sky.end()),
              (std::vector<float>{112, 96, 128, 255, 255, 255, 255, 255}));
    const auto bar = drawer.named("fillRect");
    EXPECT_EQ(bar[2].args[2], 0.0f); // standing: the bar is empty
    EXPECT_EQ(bar[3].args, (std::vector<float>{1098, 28, 8, 72, 255, 255, 255, 255}));
}

TEST(GamePlayMusic, BassLineAtStartAndPadFromTheSecondBar)
{
    auto play = makePlay();
    AudioSingleton& audio = AudioSingleton::instance();
    for (int step = 0; step < 16; ++step) {
        const int expected = step == 14 ? 6 : (step % 2 == 0 ? 7 : -1);
        EXPECT_EQ(audio.cell(0, step), expected) << step;
    }
    play->onBar();
    EXPECT_EQ(audio.cell(1, 0), -1);
    play->onBar();
    EXPECT_EQ(audio.cell(1, 0), 4);
    play->onBar();
    EXPECT_EQ(audio.cell(1, 0), 5);
}

TEST(GamePlayMusic, MelodyOnlyAboveHalfACellPerStep)
{
    const int melodySteps[] = {0, 1, 2, 4, 7, 10, 12, 13, 14};
    auto play = makePlay();
    AudioSingleton& audio = AudioSingleton::instance();
    RecordingDrawer drawer;
    stepAndDraw(*play, drawer); // standing still
    play->onBar();
    for (int step = 0; step < 16; ++step)
        EXPECT_EQ(audio.cell(2, step), -1) << step;

    launch(play->body(), 0.6f);
    stepAndDraw(*play, drawer);
    play->onBar();
    std::vector<bool> isMelody(16, false);
    for (int step : melodySteps)
        isMelody[step] = true;
    for (int step = 0; step < 16; ++step) {
        if (isMelody[step]) {
            EXPECT_GE(audio.cell(2, step), 0) << step;
            EXPECT_LT(audio.cell(2, step), 8) << step;
        } else {
            EXPECT_EQ(audio.cell(2, step), -1) << step;
        }
    }
}

TEST(GamePlayMusicThread, DestroyedPlayLeavesThePatternSilentAndGetsNoBars)
{
    auto play = makePlay();
    AudioProbe::render(2.5); // bars reach the listener while it lives
    EXPECT_FALSE(AudioProbe::patternSilent());
    EXPECT_EQ(AudioSingleton::instance().cell(1, 0), 4); // the second bar's pad note
    play.reset();
    EXPECT_TRUE(AudioProbe::patternSilent());
    AudioProbe::render(4.5); // more bars: nobody writes a pad note any more
    EXPECT_TRUE(AudioProbe::patternSilent());
}

TEST(GamePlayMusicThread, BarsOnAnAudioThreadWhilePlayingAndTearingDown)
{
    std::atomic<bool> stop{false};
    std::atomic<long> buffers{0};
    std::thread audioThread([&] {
        std::vector<float> buffer(2 * 2048);
        while (!stop.load()) {
            std::fill(buffer.begin(), buffer.end(), 0.0f);
            AudioSingleton::instance().render(buffer.data(), 2048);
            ++buffers;
        }
    });
    for (int round = 0; round < 2; ++round) {
        // The plain state: a subclass would still be finishing its own
        // construction while the engine already calls the registered listener.
        AudioSingleton::instance().clearAll();
        auto play = std::make_unique<GamePlay>(nullptr, corridorLevel(100));
        RecordingDrawer drawer;
        const long start = buffers.load();
        for (int frame = 0; frame < 120 || buffers.load() - start < 60; ++frame) {
            if (frame % 40 == 0) launch(play->body(), 0.8f); // fast, then slowing down
            stepAndDraw(*play, drawer);
            drawer.clear();
        }
        play.reset(); // while the thread keeps rendering bars
        EXPECT_TRUE(AudioProbe::patternSilent());
    }
    const long afterTearDown = buffers.load();
    while (buffers.load() - afterTearDown < 50)
        std::this_thread::yield();
    stop = true;
    audioThread.join();
    EXPECT_TRUE(AudioProbe::patternSilent());
}

// The melody's threshold from both sides: exactly half a cell per frame is
// not above it.
TEST(GamePlayMusic, MelodyThresholdIsStrictlyAboveOneHalf)
{
    struct Case {
        float speed;
        bool melody;
    };
    for (const Case c : {Case{0.47f, false}, Case{0.5f, false}, Case{0.51f, true}}) {
        auto play = makePlay();
        AudioSingleton& audio = AudioSingleton::instance();
        RecordingDrawer drawer;
        launch(play->body(), c.speed);
        stepAndDraw(*play, drawer);
        ASSERT_EQ(play->body().speed(), c.speed);
        play->onBar();
        int notes = 0;
        for (int step = 0; step < 16; ++step)
            notes += audio.cell(2, step) >= 0 ? 1 : 0;
        // A random note equal to the last bar's turns into a rest; the first
        // bar has no last one, so all nine sound.
        EXPECT_EQ(notes, c.melody ? 9 : 0) << c.speed;
    }
}

namespace {
bool sameCalls(const std::vector<RecordingDrawer::Call>& a,
               const std::vector<RecordingDrawer::Call>& b)
{
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].op != b[i].op || a[i].texture != b[i].texture || a[i].text != b[i].text ||
            a[i].args != b[i].args)
            return false;
    return true;
}
} // namespace

// Paused, the play state draws the same frame again and again (nothing
// moves: player, clouds, stars, flames, speed, time), dimmed, with "Paused"
// over it; the same key goes on where it stopped.
TEST(GamePlayPause, NothingMovesOrCountsWhilePaused)
{
    auto play = makePlay();
    RecordingDrawer drawer;
    play->actionPressed("P1Right");
    for (int frame = 0; frame < 20; ++frame)
        stepAndDraw(*play, drawer);
    play->actionPressed("Action"); // a jump: stars behind the player
    stepAndDraw(*play, drawer);
    const float x = play->body().x;
    const float y = play->body().y;
    const std::int32_t frames = play->runSteps();

    play->actionPressed("Pause");
    EXPECT_TRUE(play->isPaused());
    drawer.clear();
    stepAndDraw(*play, drawer);
    const std::vector<RecordingDrawer::Call> first = drawer.calls;
    EXPECT_TRUE(drawer.drewText(Pause::pausedText));
    EXPECT_TRUE(drawer.drewText(Pause::quitText));
    const auto dim = drawer.named("fillRect").back().args;
    EXPECT_EQ(dim, (std::vector<float>{0, 0, 1280, 720, 0, 0, 0, 128}));
    for (int frame = 0; frame < 100; ++frame) {
        drawer.clear();
        stepAndDraw(*play, drawer);
        ASSERT_TRUE(sameCalls(drawer.calls, first)) << "paused frame " << frame << " moved";
    }
    EXPECT_EQ(play->body().x, x);
    EXPECT_EQ(play->body().y, y);
    EXPECT_EQ(play->runSteps(), frames);

    // Other keys neither resume nor act; releases still count.
    play->actionPressed("Action");
    play->actionReleased("P1Right");
    play->actionPressed("");
    EXPECT_TRUE(play->isPaused());
    EXPECT_FALSE(play->body().jumpRequested);
    play->actionPressed("Pause");
    EXPECT_FALSE(play->isPaused());
    drawer.clear();
    stepAndDraw(*play, drawer);
    EXPECT_EQ(play->runSteps(), frames + 1);
    EXPECT_FALSE(drawer.drewText(Pause::pausedText));
    EXPECT_FALSE(play->heldKeys()[Player::Right]);
}

// The warp stops too: the hand-over still comes in the 201st frame of the
// warp, paused frames not counted.
TEST(GamePlayPause, TheWarpWaitsForThePause)
{
    auto play = makePlay();
    RecordingDrawer drawer;
    launch(play->body(), 1.5f);
    stepAndDraw(*play, drawer); // the win: the warp's first frame
    for (int frame = 2; frame <= 100; ++frame)
        stepAndDraw(*play, drawer);
    const float progress = play->timeWarp().progress();
    play->actionPressed("Pause");
    for (int frame = 0; frame < 300; ++frame)
        stepAndDraw(*play, drawer);
    EXPECT_EQ(play->switchedTo, "");
    EXPECT_EQ(play->timeWarp().progress(), progress);
    play->actionPressed("Pause");
    int frame = 100;
    while (play->switchedTo.empty() && frame < 400) {
        ++frame;
        stepAndDraw(*play, drawer);
    }
    EXPECT_EQ(frame, 201);
}

// Leaving the window pauses; any key then resumes, and does nothing else.
// Escape ends the game, paused or not.
TEST(GamePlayPause, FocusLossPausesUntilAnyKey)
{
    struct Case {
        const char* resumeWith;
        bool resumes;
    };
    for (const Case c : {Case{"Action", true}, Case{"", true}, Case{"P1Left", true},
                         Case{"Pause", true}, Case{"Escape", false}}) {
        auto play = makePlay();
        RecordingDrawer drawer;
        stepAndDraw(*play, drawer);
        play->focusLost();
        EXPECT_TRUE(play->isPaused());
        play->actionPressed(c.resumeWith);
        EXPECT_EQ(play->isPaused(), !c.resumes) << c.resumeWith;
        EXPECT_FALSE(play->body().jumpRequested) << c.resumeWith;
        EXPECT_FALSE(play->heldKeys()[Player::Left]) << c.resumeWith;
        EXPECT_EQ(play->quitCalled, std::string(c.resumeWith) == "Escape");
    }
    // A pause by the key is not ended by another key.
    auto play = makePlay();
    play->actionPressed("Pause");
    play->actionPressed("Action");
    EXPECT_TRUE(play->isPaused());
}
