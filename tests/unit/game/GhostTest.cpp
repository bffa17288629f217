#include "game/Ghost.h"
#include "game/GamePlay.h"
#include "game/MapHash.h"
#include "game/ReplayFiles.h"
#include "tests/support/RecordingDrawer.h"
#include "tests/support/StepAndDraw.h"
#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <iostream>
#include <sstream>

namespace {
const std::string level = std::string(TEST_SOURCE_DIR) + "/levels/episode1.png";
const std::string replays = std::string(TEST_SOURCE_DIR) + "/tests/replays/";

const LevelMap& realLevel()
{
    static const LevelMap map(level);
    return map;
}

class RacingPlay : public GamePlay {
  public:
    using GamePlay::GamePlay;

  protected:
    void handOver(const std::string&) override {}
    void leaveGame() override {}
};

// The player stands at the start; the best run is the recorded slow one,
// which walks a few cells right and stands there a while before its route.
std::unique_ptr<RacingPlay> racing(const std::string& ghostFile = replays + "slow.replay")
{
    AudioSingleton::instance().clearAll();
    return std::make_unique<RacingPlay>(nullptr, GamePlay::Setup{level, ghostFile, nullptr, false});
}

std::vector<RecordingDrawer::Call> ghostSprites(const RecordingDrawer& drawer)
{
    std::vector<RecordingDrawer::Call> found;
    for (const auto& call : drawer.named("drawSprite"))
        if (call.args.size() == 8 && call.args[7] == Ghost::colour[3]) found.push_back(call);
    return found;
}

// The ghost's top-left on the screen, as the player is drawn at (608, 480).
float screenX(const GamePlay& play, const Player& ghost)
{
    return (ghost.x - play.world().player.x) * 64.0f + 608.0f;
}
} // namespace

// Racing a replay of itself, the ghost is the player's body on every step,
// the win's included: it runs the same step as the player.
TEST(Ghost, RunsOnTheSameStepAsThePlayer)
{
    const ReplayFiles::Loaded quick = ReplayFiles::load(replays + "quick.replay", realLevel());
    ASSERT_TRUE(quick.replay);
    AudioSingleton::instance().clearAll();
    RacingPlay play(nullptr, GamePlay::Setup{level, replays + "quick.replay", quick.replay, false});
    ASSERT_TRUE(play.world().ghost);
    while (!play.isFinished()) {
        play.step();
        const Player& ghost = play.world().ghost->body();
        ASSERT_EQ(ghost.x, play.body().x) << play.runSteps();
        ASSERT_EQ(ghost.y, play.body().y) << play.runSteps();
        ASSERT_EQ(ghost.vy, play.body().vy) << play.runSteps();
    }
    EXPECT_EQ(play.runSteps(), quick.replay->stepsToWin);
}

// Drawn faint where its run is on this step, once, in the scene: after the
// tiles and stars, before the player and the speed bar, so it is never drawn
// over the HUD. G hides it and shows it again, also while paused, where it
// resumes nothing.
TEST(Ghost, DrawnFaintInTheSceneUntilGHidesIt)
{
    auto play = racing();
    RecordingDrawer drawer;
    for (int step = 0; step < 200; ++step)
        stepAndDraw(*play, drawer);
    drawer.clear();
    stepAndDraw(*play, drawer);
    const Player& ghost = play->world().ghost->body();
    EXPECT_GT(ghost.x, play->body().x + 3.0f); // away from the player, in view
    std::vector<RecordingDrawer::Call> sprites = ghostSprites(drawer);
    ASSERT_EQ(sprites.size(), 1u);
    EXPECT_FLOAT_EQ(sprites[0].args[0], screenX(*play, ghost));
    EXPECT_FLOAT_EQ(sprites[0].args[1], (ghost.y - play->body().y) * 64.0f + 480.0f);
    std::vector<std::string> order;
    for (const auto& call : drawer.calls) {
        if (call.op == "drawSprite" && call.args[7] == Ghost::colour[3]) order.push_back("ghost");
        if (call.op == "drawSprite" && call.args[0] == 608.0f && call.args[1] == 480.0f)
            order.push_back("player");
        if (call.op == "drawText") order.push_back(call.text);
    }
    ASSERT_GE(order.size(), 3u);
    EXPECT_EQ(order[0], "ghost");
    EXPECT_EQ(order[1], "player");
    EXPECT_EQ(order[2], "Speed:");

    play->actionPressed("Ghost");
    drawer.clear();
    stepAndDraw(*play, drawer);
    EXPECT_TRUE(ghostSprites(drawer).empty());
    play->actionPressed("Pause");
    play->actionPressed("Ghost");
    EXPECT_TRUE(play->isPaused());
    drawer.clear();
    stepAndDraw(*play, drawer);
    EXPECT_EQ(ghostSprites(drawer).size(), 1u);
    play->actionPressed("Ghost");
    drawer.clear();
    stepAndDraw(*play, drawer);
    EXPECT_TRUE(ghostSprites(drawer).empty());
    EXPECT_TRUE(play->isPaused());
}

// Between two steps it is drawn part of the way, as the camera is: on the
// screen it goes evenly from one step's place to the next.
TEST(Ghost, DrawnBetweenStepsPartOfTheWay)
{
    auto play = racing();
    RecordingDrawer drawer;
    for (int step = 0; step < 45; ++step)
        play->step();
    const float before = screenX(*play, play->world().ghost->body());
    play->step();
    const float after = screenX(*play, play->world().ghost->body());
    ASSERT_NE(before, after); // still walking right
    for (const float between : {0.0f, 0.5f, 1.0f}) {
        drawer.clear();
        play->draw(drawer, between);
        const auto sprites = ghostSprites(drawer);
        ASSERT_EQ(sprites.size(), 1u);
        // The player stands, so the camera does not move.
        EXPECT_NEAR(sprites[0].args[0], before + (after - before) * between, 0.01f) << between;
    }
}

// It leaves no stars: only the player's body does. Once its run reaches the
// warp, it is gone.
TEST(Ghost, LeavesNoTrailAndGoesAtItsWin)
{
    auto play = racing(replays + "quick.replay");
    RecordingDrawer drawer;
    bool ghostInTheAir = false;
    for (int step = 1; step <= 1113; ++step) {
        play->step();
        if (step < 100) continue;
        ghostInTheAir = ghostInTheAir || play->world().ghost->body().inAir;
        for (const StarTrail::Star& star : play->world().trail.stars)
            ASSERT_LE(star.size, 0.0f) << "a star at step " << step;
    }
    EXPECT_TRUE(ghostInTheAir);
    EXPECT_FALSE(play->world().ghost->hasArrived());
    play->step();
    EXPECT_TRUE(play->world().ghost->hasArrived());
    drawer.clear();
    play->draw(drawer, 1.0f);
    EXPECT_TRUE(ghostSprites(drawer).empty());
}

// No best run, no ghost and nothing said; a best file that cannot be raced,
// no ghost and one line saying why.
TEST(Ghost, ADamagedBestRunMeansNoGhostAndOneLine)
{
    AudioSingleton::instance();
    const TemporaryFolder folder;
    const std::string hash = MapHash::text(MapHash::of(realLevel()));
    const std::string quick = readBytes(replays + "quick.replay");
    std::string otherLevel = quick;
    otherLevel.replace(otherLevel.find("level ") + 6, 16, "0000000000000000");
    struct Case {
        const char* what;
        std::string file; // empty: none
        std::string line; // after "No ghost: <path>: "
    };
    const Case cases[] = {
        {"none", "", ""},
        {"damaged", "zarnovel-replay 1\ngame 1.0.0\nlevel zz\n",
         "line 3: expected \"level\" and 16 hexadecimal digits"},
        {"another level", otherLevel,
         "recorded on another level (map 0000000000000000, this game's is " + hash + ")"},
        {"a run that does not win",
         "zarnovel-replay 1\ngame 1.0.0\nlevel " + hash + "\nstep-ms 15\nsteps 40\n40 R\n",
         "the run does not reach the warp in its 40 steps"},
    };
    for (const Case& c : cases) {
        const std::string path = folder.path("best-run.replay");
        std::filesystem::remove(path);
        if (!c.file.empty()) folder.write("best-run.replay", c.file);
        std::ostringstream out;
        std::streambuf* const saved = std::cout.rdbuf(out.rdbuf());
        const auto play = racing(path);
        std::cout.rdbuf(saved);
        EXPECT_EQ(play->world().ghost.has_value(), false) << c.what;
        const std::string told = out.str();
        if (c.file.empty()) {
            EXPECT_EQ(told, "") << c.what;
        } else {
            EXPECT_EQ(std::count(told.begin(), told.end(), '\n'), 1) << c.what << ": " << told;
            EXPECT_EQ(told.rfind("No ghost: " + path + ": " + c.line, 0), 0u) << told;
        }
    }
}
