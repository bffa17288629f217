#include "app/StepClock.h"
#include "audio/AudioSingleton.h"
#include "game/GamePlay.h"
#include "tests/support/FakeTickSource.h"
#include "tests/support/RecordingDrawer.h"
#include "tests/unit/game/CorridorLevel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

namespace {
class StayingPlay : public GamePlay {
  public:
    // A floor long enough to run at full speed.
    StayingPlay() : GamePlay(nullptr, corridorLevel(400)) {}

  protected:
    void handOver(const std::string&) override {}
    void leaveGame() override {}
};

std::unique_ptr<StayingPlay> runningPlay()
{
    AudioSingleton::instance().clearAll();
    auto play = std::make_unique<StayingPlay>();
    play->actionPressed("P1Right");
    return play;
}

bool sameBits(float a, float b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

struct Body {
    float x, y, vx, vy;
};

Body bodyOf(GamePlay& play)
{
    const Player& p = play.body();
    return {p.x, p.y, p.vx, p.vy};
}

// A display that draws 60 times a second: the game steps 66.67 times, so
// one picture in about nine shows two steps. Drawn between steps the camera
// still moves by the same amount in every picture, while the steps are
// those of a game that is never drawn, bit for bit.
TEST(DrawingBetweenSteps, TheCameraMovesEvenlyAtSixtyHertzAndTheStepsStayExact)
{
    auto drawn = runningPlay();
    auto plain = runningPlay();
    FakeTickSource clock(5'000'000);
    StepClock steps(clock);
    RecordingDrawer drawer;
    std::vector<float> cameras;
    std::vector<int> stepsPerPicture;
    const std::uint64_t start = clock.now;
    for (int picture = 0; picture < 250; ++picture) {
        clock.now = start + std::uint64_t(picture) * 1'000'000 / 60;
        const int due = steps.takeDueSteps();
        for (int i = 0; i < due; ++i) {
            drawn->step();
            plain->step();
            const Body a = bodyOf(*drawn), b = bodyOf(*plain);
            ASSERT_TRUE(sameBits(a.x, b.x) && sameBits(a.y, b.y) && sameBits(a.vx, b.vx) &&
                        sameBits(a.vy, b.vy))
                << "picture " << picture;
        }
        drawer.clear();
        drawn->draw(drawer, steps.between());
        cameras.push_back(drawn->world().shownCameraX(steps.between()));
        stepsPerPicture.push_back(due);
    }
    // At full speed (a cell a step) from about the 110th step on: the last
    // 130 pictures are a steady run.
    ASSERT_EQ(drawn->body().vx, 1.0f);
    const float perPicture = 1000.0f / 60.0f / 15.0f; // cells
    bool twoSteps = false;
    for (std::size_t i = 120; i < cameras.size(); ++i) {
        EXPECT_NEAR(cameras[i] - cameras[i - 1], perPicture, 2e-3) << "picture " << i;
        twoSteps = twoSteps || stepsPerPicture[i] == 2;
    }
    EXPECT_TRUE(twoSteps); // the pictures that show two steps are among them

    // The tiles are drawn under that camera: each block's left edge is a
    // whole number of cells from the shown camera's view.
    const float left = cameras.back() - 11.0f;
    const auto regions = drawer.named("region");
    ASSERT_FALSE(regions.empty());
    const float column = regions.back().args[0] / 64.0f + left;
    EXPECT_NEAR(column, std::round(column), 1e-3);
}

// At 1 the picture is the last step's, as a test or a paused screen draws
// it; at 0 the camera stands where the step before left it.
TEST(DrawingBetweenSteps, TheEndsAreTheLastTwoSteps)
{
    auto play = runningPlay();
    for (int i = 0; i < 30; ++i)
        play->step();
    const float before = play->world().cameraX();
    play->step();
    const float now = play->world().cameraX();
    ASSERT_NE(before, now);
    EXPECT_EQ(play->world().shownCameraX(1.0f), now);
    EXPECT_EQ(play->world().shownCameraX(0.0f), before);
    EXPECT_FLOAT_EQ(play->world().shownCameraX(0.5f), (before + now) / 2);
}

} // namespace
