#include "game/RunRecord.h"
#include "app/StateHolder.h"
#include "app/StateOwner.h"
#include "audio/AudioSingleton.h"
#include "game/Epilogue.h"
#include "game/GamePlay.h"
#include "game/GameStateRegistry.h"
#include "game/ReplayWriter.h"
#include "tests/support/RecordingDrawer.h"
#include "tests/support/StepAndDraw.h"
#include "tests/unit/game/CorridorLevel.h"
#include "tests/unit/game/ReplayDataHome.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <unistd.h>

namespace {
Replay runOf(std::int32_t steps)
{
    Replay run;
    run.gameVersion = "1.0.0";
    run.levelHash = 0x0123456789abcdefu;
    StepActions right;
    right.keys[Player::Right] = true;
    run.stretches = {{steps, right}};
    run.stepsToWin = steps;
    return run;
}

// The lines under the epilogue's texts once they show.
std::vector<std::string> shownLines(const RunResult& result)
{
    Epilogue epilogue(nullptr, std::string(TEST_SOURCE_DIR) + "/levels/episode1Epilogue.png",
                      result);
    RecordingDrawer drawer;
    for (int step = 1; step <= 181; ++step) {
        drawer.clear();
        stepAndDraw(epilogue, drawer);
    }
    std::vector<std::string> lines;
    for (const auto& call : drawer.named("drawText"))
        if (call.text != Epilogue::laterText) lines.push_back(call.text);
    return lines;
}
} // namespace

// A run won, as the play state records it: its replay at the win, its time
// as it hands over, and what the epilogue then shows. Whatever fails, the old
// best stays whole and the epilogue never calls a run kept that was not.
TEST(RunRecord, KeepsTheRunAgainstTheBestAndTellsTheEpilogue)
{
    const std::string blocked = std::to_string(::getpid());
    struct Case {
        const char* what;
        const char* bestBefore; // nullptr: no file
        // The temporary names of the best time and the best run are taken
        // by folders, so neither can be written.
        bool unwritable;
        std::int32_t run;
        const char* bestAfter;
        bool bestRunKept;
        const char* bestLine;
        bool toldFailure;
    };
    const Case cases[] = {
        {"no best yet", nullptr, false, 1000, "1000\n", true, "New best!", false},
        {"worse", "900\n", false, 1000, "900\n", false, "Best 0:13.500", false},
        {"equal", "1000\n", false, 1000, "1000\n", false, "Best 0:15.000", false},
        {"better", "1100\n", false, 1000, "1000\n", true, "New best!", false},
        {"unwritable", "9000\n", true, 1000, "9000\n", false, "Best time not saved", true},
        {"damaged best", "12x4\n", false, 1000, "1000\n", true, "New best!", false},
    };
    for (const Case& c : cases) {
        const ReplayDataHome home;
        home.write("best-run.replay", "the old best\n");
        if (c.bestBefore) home.write("best-time", c.bestBefore);
        if (c.unwritable) {
            std::filesystem::create_directories(home.path("best-time.new" + blocked));
            std::filesystem::create_directories(home.path("best-run.replay.new" + blocked));
        }
        const Replay run = runOf(c.run);
        std::ostringstream messages;
        RunRecord::keepReplays(run, messages);
        const RunResult result = RunRecord::keepTime(c.run, messages);

        const std::string written = ReplayWriter::text(run);
        EXPECT_EQ(readBytes(home.path("best-time")), c.bestAfter) << c.what;
        EXPECT_EQ(readBytes(home.path("last-run.replay")), written) << c.what;
        EXPECT_EQ(readBytes(home.path("best-run.replay")),
                  c.bestRunKept ? written : "the old best\n")
            << c.what;
        EXPECT_EQ(messages.str().find("Could not write") != std::string::npos, c.toldFailure)
            << c.what << ": " << messages.str();
        EXPECT_FALSE(result.replay) << c.what;
        EXPECT_EQ(result.steps, c.run) << c.what;
        EXPECT_EQ(shownLines(result), (std::vector<std::string>{"Time 0:15.000", c.bestLine}))
            << c.what;
    }
}

// With no data folder at all nothing is kept and nothing is called kept.
TEST(RunRecord, NoDataFolderKeepsNothing)
{
    const ReplayDataHome home;
    const std::string savedHome = environmentValue("HOME");
    setEnvironment("XDG_DATA_HOME", "");
    setEnvironment("HOME", "");
    std::ostringstream messages;
    RunRecord::keepReplays(runOf(500), messages);
    const RunResult result = RunRecord::keepTime(500, messages);
    setEnvironment("HOME", savedHome);
    EXPECT_TRUE(result.newBest);
    EXPECT_FALSE(result.saved);
    EXPECT_EQ(shownLines(result),
              (std::vector<std::string>{"Time 0:07.500", "Best time not saved"}));
}

namespace {
class HolderOwner : public StateOwner {
  public:
    StateHolder* holder = nullptr;
    void quit() override {}
    void setState(const std::string& name) override { holder->switchTo(name); }
};
} // namespace

// Through the game's own switch: the play state won in its first step hands
// the epilogue that step, kept as the new best.
TEST(RunRecord, ThePlayStateHandsItsRunToTheEpilogueAtTheSwitch)
{
    const ReplayDataHome home;
    home.write("best-time", "900\n");
    AudioSingleton::instance().clearAll();
    HolderOwner owner;
    StateHolder holder(GameStateRegistry::factory(), &owner);
    owner.holder = &holder;
    auto play = std::make_unique<GamePlay>(&owner, corridorLevel(100));
    Player& body = play->body();
    body.vx = 1.5f;
    body.vy = -0.5f;
    body.wallJumping = true;
    body.inAir = true;
    holder.set(std::move(play));
    // The time is kept as the play hands over, not before.
    for (int step = 1; step <= 201 && holder.current()->name() == "GamePlay"; ++step) {
        EXPECT_EQ(readBytes(home.path("best-time")), "900\n") << step;
        holder.current()->step();
    }
    ASSERT_EQ(holder.current()->name(), "Epilogue");
    auto* epilogue = dynamic_cast<Epilogue*>(holder.current());
    ASSERT_NE(epilogue, nullptr);
    EXPECT_EQ(epilogue->run(), 1);
    EXPECT_EQ(epilogue->best(), 1);
    EXPECT_TRUE(epilogue->isNewBest());
    EXPECT_EQ(readBytes(home.path("best-time")), "1\n");
}
